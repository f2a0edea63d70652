/*
 * Defines the host's interface tables for the registration description, each pairing an id with
 * the argument types the host reads at each position. Every accessor builds its table once in a
 * function-local static and returns that same reference afterwards. Later versions reuse a base
 * list through Join and add their extra positions. The collection-definition and host-description
 * tables carry ids but no positions.
 */
#include "DescriptionInterfaces.h"

namespace aaxhost
{
namespace ids = hostsim::ids;
using hostsim::HostInterface;
using hostsim::Op;
using hostsim::Operation;

namespace
{
using Ops = std::vector<Operation>;
using Word = int32_t;
// Declared and never defined here: it only names interface pointers among the argument types.
class Unknown;

// Takes the first list by value and appends the second, so the shared base list stays unchanged;
// the effect list of positions 3 to 10 joined with position 11 gives the second version positions
// 3 to 11.
Ops Join(Ops first, const Ops& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The base list is a static, so each versioned table copies the same entries; its positions run 3
// to 10 without gaps.
const Ops& EffectDescriptorOps()
{
    static const Ops ops = {
        Op<3, Unknown*>(),                            // add a component
        Op<4, const char*>(),                         // add a name
        Op<5, Word>(),                                // category
        Op<6, Word, Word>(),
        Op<7, void*, int32_t>(),                      // a procedure and its kind
        Op<8, Unknown*>(),                            // properties
        Op<9, Word, Word>(),
        Op<10, uint32_t, const char*, Unknown*>(),    // a meter
    };
    return ops;
}

// Positions 3 to 18; the second version adds 19 and the third adds 19 and 20, so the positions
// AaxHost answers, 5, 6, 7, 10, 11, 13 and 16, exist on all three.
const Ops& ComponentDescriptorOps()
{
    static const Ops ops = {
        Op<3>(),
        Op<4, Word, Word>(),
        Op<5, int32_t>(),                             // audio input field
        Op<6, int32_t>(),                             // audio output field
        Op<7, int32_t>(),                             // block length field
        Op<8, Word>(),
        Op<9, Word>(),
        Op<10, int32_t>(),                            // side-chain field
        Op<11, int32_t, uint32_t, int32_t>(),         // packet port: field, size, mode
        Op<12, int32_t, int32_t, const char*>(),      // auxiliary output
        Op<13, int32_t, uint32_t, int32_t>(),         // data field: field, size, options
        Op<14, Word, Word>(),
        Op<15, Word, Word, Word, Word>(),
        Op<16, void*, Unknown*, void*, void*, int32_t*>(), // native process procedure
        Op<17, void*, void*, Unknown*, void*, void*, int32_t*>(),
        Op<18, int32_t, const uint32_t*, uint32_t>(), // meters
    };
    return ops;
}
} // namespace

const HostInterface& CollectionInterface()
{
    // Collection positions run 3 to 11; AaxHost answers 7 to 10, and the others have types but no
    // handler there.
    static const HostInterface iface(ids::collection.name, ids::collection.iid,
                                    {
                                        Op<3, Word>(),
                                        Op<4, Word>(),
                                        Op<5, Word>(),
                                        Op<6, Word>(),
                                        Op<7, const char*, Unknown*>(), // add an effect
                                        Op<8, const char*>(),           // manufacturer
                                        Op<9, const char*>(),           // package name
                                        Op<10, uint32_t>(),             // package version
                                        Op<11, Unknown*>(),             // properties
                                    });
    return iface;
}

// An empty list: the interface carries an id and can be offered, but has no positions to call.
const HostInterface& CollectionDefinitionInterface()
{
    static const HostInterface iface(ids::collectionDefinition.name, ids::collectionDefinition.iid, {});
    return iface;
}

const HostInterface& EffectDescriptorInterface()
{
    static const HostInterface iface(ids::effectDescriptor.name, ids::effectDescriptor.iid,
                                    EffectDescriptorOps());
    return iface;
}

const HostInterface& EffectDescriptorV2Interface()
{
    static const HostInterface iface(ids::effectDescriptorV2.name, ids::effectDescriptorV2.iid,
                                    Join(EffectDescriptorOps(), {Op<11, Word, Word, Word, Word>()}));
    return iface;
}

const HostInterface& ComponentDescriptorInterface()
{
    static const HostInterface iface(ids::componentDescriptor.name, ids::componentDescriptor.iid,
                                    ComponentDescriptorOps());
    return iface;
}

const HostInterface& ComponentDescriptorV2Interface()
{
    static const HostInterface iface(ids::componentDescriptorV2.name, ids::componentDescriptorV2.iid,
                                    Join(ComponentDescriptorOps(), {Op<19, Word, Word>()}));
    return iface;
}

const HostInterface& ComponentDescriptorV3Interface()
{
    static const HostInterface iface(ids::componentDescriptorV3.name, ids::componentDescriptorV3.iid,
                                    Join(ComponentDescriptorOps(),
                                         {Op<19, Word, Word>(), Op<20, Unknown*, int32_t*, int32_t>()}));
    return iface;
}

const HostInterface& HostDescriptionInterface()
{
    static const HostInterface iface(ids::hostDescription.name, ids::hostDescription.iid, {});
    return iface;
}

} // namespace aaxhost
