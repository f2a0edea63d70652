#include "DescriptionInterfaces.h"

namespace aaxhost
{
using hostsim::Guid;
using hostsim::HostInterface;
using hostsim::Op;
using hostsim::Operation;

namespace
{
using Ops = std::vector<Operation>;
using Word = int32_t;
class Unknown;

Ops Join(Ops first, const Ops& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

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
    static const HostInterface iface("AAX_IACFCollection", "{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}",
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

const HostInterface& CollectionDefinitionInterface()
{
    static const HostInterface iface("IACFDefinition", "{00EEF015-7FD0-11D6-8485-00306542A024}", {});
    return iface;
}

const HostInterface& EffectDescriptorInterface()
{
    static const HostInterface iface("AAX_IACFEffectDescriptor", "{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}",
                                    EffectDescriptorOps());
    return iface;
}

const HostInterface& EffectDescriptorV2Interface()
{
    static const HostInterface iface("AAX_IACFEffectDescriptor_V2", "{41ECCC52-416B-4072-84BD-40B05210A74C}",
                                    Join(EffectDescriptorOps(), {Op<11, Word, Word, Word, Word>()}));
    return iface;
}

const HostInterface& ComponentDescriptorInterface()
{
    static const HostInterface iface("AAX_IACFComponentDescriptor", "{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}",
                                    ComponentDescriptorOps());
    return iface;
}

const HostInterface& ComponentDescriptorV2Interface()
{
    static const HostInterface iface("AAX_IACFComponentDescriptor_V2", "{1895259E-AAA9-4F0F-A985-149837B76F89}",
                                    Join(ComponentDescriptorOps(), {Op<19, Word, Word>()}));
    return iface;
}

const HostInterface& ComponentDescriptorV3Interface()
{
    static const HostInterface iface("AAX_IACFComponentDescriptor_V3", "{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}",
                                    Join(ComponentDescriptorOps(),
                                         {Op<19, Word, Word>(), Op<20, Unknown*, int32_t*, int32_t>()}));
    return iface;
}

const HostInterface& HostDescriptionInterface()
{
    static const HostInterface iface("IACFHostDescription", "{E51741F1-7FCF-11D6-AAC3-00306542A024}", {});
    return iface;
}

const Guid& CollectionClass()
{
    static const Guid id = Guid::Parse("{89882C2D-77BC-42EF-707B-7981B7BD0CCA}");
    return id;
}

const Guid& EffectDescriptorClass()
{
    static const Guid id = Guid::Parse("{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}");
    return id;
}

const Guid& ComponentDescriptorClass()
{
    static const Guid id = Guid::Parse("{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}");
    return id;
}
} // namespace aaxhost
