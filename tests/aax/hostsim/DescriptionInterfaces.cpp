/*
 * Describes the simulated host's description interfaces as lists of operations, each given by its
 * position and argument types, and defines the classes the host's factory makes for registration.
 * Each later interface version is built by appending its new positions to the list of the version
 * before it, so the V3 interface also lists every V2 and V1 position. DescriptionHost uses Offers
 * to decide which interfaces each made collection, effect descriptor, component descriptor and
 * property map offers. Property maps keep their values in one table per made object, shared by all
 * map versions, so PropertiesOf can later read back what a plugin stored.
 */
#include "DescriptionInterfaces.h"

#include <stdexcept>

namespace hostsim
{
namespace
{
using Ops = std::vector<Operation>;
using Word = int32_t;

// Takes the first list by value and appends the second, so the callers' lists stay unchanged and
// the appended positions follow the earlier ones.
Ops Join(Ops first, const Ops& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Ops& EffectDescriptorOps()
{
    // Built once on first use; both effect descriptor versions start from this list.
    static const Ops ops = {
        Op<3, void*>(),
        Op<4, const char*>(),
        Op<5, uint32_t>(),
        Op<6, Word, Word>(),
        Op<7, void*, uint32_t>(),
        Op<8, void*>(),
        Op<9, Word, Word>(),
        Op<10, uint32_t, const char*, void*>(),
    };
    return ops;
}

const Ops& ComponentDescriptorOps()
{
    static const Ops ops = {
        Op<3>(),
        Op<4, Word, Word>(),
        Op<5, int32_t>(),
        Op<6, int32_t>(),
        Op<7, int32_t>(),
        Op<8, Word>(),
        Op<9, Word>(),
        Op<10, int32_t>(),
        Op<11, int32_t, uint32_t, int32_t>(),
        Op<12, int32_t, int32_t, const char*>(),
        Op<13, int32_t, uint32_t, int32_t>(),
        Op<14, Word, Word>(),
        Op<15, Word, Word, Word, Word>(),
        Op<16, const void*, void*, const void*, const void*, uint32_t*>(),
        Op<17, const void*, const void*, void*, const void*, const void*, uint32_t*>(),
        Op<18, int32_t, const uint32_t*, uint32_t>(),
    };
    return ops;
}

const Ops& ComponentDescriptorV2Ops()
{
    // Built once and reused by V2 and V3, so both share base positions 3 to 18 plus position 19.
    static const Ops ops = Join(ComponentDescriptorOps(), {Op<19, Word, Word>()});
    return ops;
}
} // namespace

const HostInterface& CollectionInterface()
{
    static const HostInterface iface(ids::collection.name, ids::collection.iid,
                                    {
                                        Op<3>(),
                                        Op<4>(),
                                        Op<5>(),
                                        Op<6>(),
                                        Op<7, const char*, void*>(),
                                        Op<8, const char*>(),
                                        Op<9, const char*>(),
                                        Op<10, uint32_t>(),
                                        Op<11, void*>(),
                                    });
    return iface;
}

const HostInterface& RegisteredCollectionInterface()
{
    // These interfaces list no operations, only a name and an id.
    static const HostInterface iface(ids::collectionDefinition.name, ids::collectionDefinition.iid, {});
    return iface;
}

const HostInterface& HostDescriptionInterface()
{
    static const HostInterface iface(ids::hostDescription.name, ids::hostDescription.iid, {});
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
    // Version 2 adds position 11 to the eight effect descriptor operations.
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
                                    ComponentDescriptorV2Ops());
    return iface;
}

const HostInterface& ComponentDescriptorV3Interface()
{
    // V3 adds position 20 on top of V2's positions 3 to 19.
    static const HostInterface iface(ids::componentDescriptorV3.name, ids::componentDescriptorV3.iid,
                                    Join(ComponentDescriptorV2Ops(), {Op<20, void*, uint32_t*, int32_t>()}));
    return iface;
}

void KeepProperties(HostObject& map, std::shared_ptr<PropertyTable> table)
{
    // The same three answers are set on every property map version and share one table, so a value
    // set through one version can be read back through another.
    for (auto iface : {&PropertyMapInterface, &PropertyMapV2Interface, &PropertyMapV3Interface})
    {
        map.Answer(iface(), 3, [table](const Call& call) {
            // The key is argument 0 cut to 32 bits. A missing key answers 0 and leaves the
            // out-value untouched.
            const auto found = table->find(uint32_t(call.args[0].Int()));
            if (found == table->end())
                return 0;
            // A null out-pointer still answers 1 when the key exists.
            if (auto* value = call.args[1].As<intptr_t>())
                *value = found->second;
            return 1;
        });
        // Setting a key overwrites any earlier value for it.
        map.Answer(iface(), 4, [table](const Call& call) {
            (*table)[uint32_t(call.args[0].Int())] = intptr_t(call.args[1].Int());
            return 0;
        });
        map.Answer(iface(), 5, [table](const Call& call) {
            // Erasing an absent key changes nothing and still answers 0.
            table->erase(uint32_t(call.args[0].Int()));
            return 0;
        });
    }
}

DescriptionHost::DescriptionHost(Host& host, Offers offers)
{
    // Each lambda holds its own copy of offers, because it runs later, once for each object the
    // host's factory makes.
    host.DefineClass(CollectionClass(), "collection", [offers](HostObject& made) {
        for (auto iface : offers.collection)
            made.Offer(iface());
    });
    host.DefineClass(EffectDescriptorClass(), "effect descriptor", [offers](HostObject& made) {
        made.AnswerEachWithPosition();
        for (auto iface : offers.effect)
            made.Offer(iface());
    });
    host.DefineClass(ComponentDescriptorClass(), "component descriptor", [offers](HostObject& made) {
        made.AnswerEachWithPosition();
        // One counter per made descriptor, shared by positions 16 and 17 on every version that
        // descriptor offers. The first id handed out is 0x50000001, the next 0x50000002.
        auto nextId = std::make_shared<uint32_t>(0x50000001u);
        for (auto iface : offers.component)
        {
            made.Offer(iface());
            for (int position : {16, 17})
                made.Answer(iface(), position, [nextId, position](const Call& call) {
                    // The id out-pointer is the last argument: index 4 at position 16 and index 5
                    // at position 17. A null pointer is left alone and uses up no id.
                    if (auto* id = call.args.at(position == 16 ? 4 : 5).As<uint32_t>())
                        *id = (*nextId)++;
                    return 0;
                });
        }
    });
    // Captures this, so the DescriptionHost must outlive every property map the host makes.
    host.DefineClass(PropertyMapClass(), "property map", [this, offers](HostObject& made) {
        auto table = std::make_shared<PropertyTable>();
        // Tables are keyed by the made object's address, which PropertiesOf looks up later.
        mTables[&made] = table;
        for (auto iface : offers.propertyMap)
            made.Offer(iface());
        KeepProperties(made, table);
    });
}

const HostObject* DescriptionHost::ObjectOf(const void* face) const
{
    // A non-null pointer must be a Face from the simulated host; null gives null.
    return face != nullptr ? static_cast<const Face*>(face)->owner : nullptr;
}

const PropertyTable& DescriptionHost::PropertiesOf(const void* hostMap) const
{
    // A null pointer, or one that is not from these maps, finds no table and throws.
    const auto table = mTables.find(ObjectOf(hostMap));
    if (table == mTables.end())
        throw std::logic_error("not a host property map");
    return *table->second;
}
} // namespace hostsim
