// What identifies the description interfaces and classes a host offers at registration, shared
// by the simulated host and the Windows AAX host.
#pragma once

#include "Guid.h"

namespace hostsim
{
struct InterfaceId
{
    const char* name;
    const char* iid;
};

namespace ids
{
constexpr InterfaceId collection{"AAX_IACFCollection", "{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}"};
// What registration hands the host back: the collection under this id.
constexpr InterfaceId collectionDefinition{"IACFDefinition", "{00EEF015-7FD0-11D6-8485-00306542A024}"};
constexpr InterfaceId hostDescription{"IACFHostDescription", "{E51741F1-7FCF-11D6-AAC3-00306542A024}"};
constexpr InterfaceId effectDescriptor{"AAX_IACFEffectDescriptor", "{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}"};
constexpr InterfaceId effectDescriptorV2{"AAX_IACFEffectDescriptor_V2", "{41ECCC52-416B-4072-84BD-40B05210A74C}"};
constexpr InterfaceId componentDescriptor{"AAX_IACFComponentDescriptor", "{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}"};
constexpr InterfaceId componentDescriptorV2{"AAX_IACFComponentDescriptor_V2",
                                            "{1895259E-AAA9-4F0F-A985-149837B76F89}"};
constexpr InterfaceId componentDescriptorV3{"AAX_IACFComponentDescriptor_V3",
                                            "{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}"};
} // namespace ids

inline const Guid& CollectionClass()
{
    static const Guid id = Guid::Parse("{89882C2D-77BC-42EF-707B-7981B7BD0CCA}");
    return id;
}

inline const Guid& EffectDescriptorClass()
{
    static const Guid id = Guid::Parse("{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}");
    return id;
}

inline const Guid& ComponentDescriptorClass()
{
    static const Guid id = Guid::Parse("{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}");
    return id;
}
} // namespace hostsim
