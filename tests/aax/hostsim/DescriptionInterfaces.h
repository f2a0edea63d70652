// The host's side of registration: the collection, effect-descriptor and component-descriptor
// interfaces and classes, and a description host whose property maps keep what they are given,
// so that a test can read back what the plug-in described.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "DescriptionIds.h"
#include "HostInterfaces.h"

namespace hostsim
{
const HostInterface& CollectionInterface();
// What registration hands the host: the collection object under this id.
const HostInterface& RegisteredCollectionInterface();
const HostInterface& HostDescriptionInterface();
const HostInterface& EffectDescriptorInterface();
const HostInterface& EffectDescriptorV2Interface();
const HostInterface& ComponentDescriptorInterface();
const HostInterface& ComponentDescriptorV2Interface();
const HostInterface& ComponentDescriptorV3Interface();

// The properties a host map holds, by id: pointer-sized slots.
using PropertyTable = std::map<uint32_t, intptr_t>;

// Makes position 3, 4 and 5 of map's property-map interfaces read, store and remove properties
// in table: a read answers 1 and writes the value when the property is there, else answers 0.
void KeepProperties(HostObject& map, std::shared_ptr<PropertyTable> table);

// The interfaces each class of DescriptionHost offers.
struct DescriptionOffers
{
    std::vector<const HostInterface& (*)()> collection{CollectionInterface, RegisteredCollectionInterface};
    std::vector<const HostInterface& (*)()> effect{EffectDescriptorInterface, EffectDescriptorV2Interface};
    std::vector<const HostInterface& (*)()> component{ComponentDescriptorInterface, ComponentDescriptorV2Interface,
                                                      ComponentDescriptorV3Interface};
    std::vector<const HostInterface& (*)()> propertyMap{PropertyMapInterface, PropertyMapV2Interface,
                                                        PropertyMapV3Interface};
};

// A host that knows every class registration asks for. Each class offers the interfaces given;
// every operation without its own answer answers 1000 + its position, except the collection,
// the property maps and procedure registration, which answer 0. Property maps keep what they
// are given; registering a procedure writes a new id, 0x50000001, 0x50000002, ... on each
// component descriptor.
class DescriptionHost
{
public:
    using Offers = DescriptionOffers;

    explicit DescriptionHost(Host& host, Offers offers = Offers());

    // The properties held by the host map whose interface pointer the library handed over.
    const PropertyTable& PropertiesOf(const void* hostMap) const;
    // The host object that face (an interface pointer the library handed over) belongs to.
    const HostObject* ObjectOf(const void* face) const;

private:
    std::map<const HostObject*, std::shared_ptr<PropertyTable>> mTables;
};
} // namespace hostsim
