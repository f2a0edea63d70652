// The host's side of the description a plug-in hands over at registration, and of the feature
// information it asks for: ids and, for each position, the arguments the host receives.
#pragma once

#include "hostsim/DescriptionIds.h"
#include "hostsim/HostInterfaces.h"

namespace aaxhost
{
const hostsim::HostInterface& CollectionInterface();
// What registration hands the host back: the collection under this id.
const hostsim::HostInterface& CollectionDefinitionInterface();
const hostsim::HostInterface& EffectDescriptorInterface();
const hostsim::HostInterface& EffectDescriptorV2Interface();
const hostsim::HostInterface& ComponentDescriptorInterface();
const hostsim::HostInterface& ComponentDescriptorV2Interface();
const hostsim::HostInterface& ComponentDescriptorV3Interface();
const hostsim::HostInterface& HostDescriptionInterface();

using hostsim::CollectionClass;
using hostsim::ComponentDescriptorClass;
using hostsim::EffectDescriptorClass;
} // namespace aaxhost
