// The host interfaces and classes that the library's wrappers reach, declared here from the host's
// side: ids, and for each position the arguments the host receives. A later version repeats every
// position of the version before it and adds its own.
#pragma once

#include "HostSim.h"

namespace hostsim
{
const HostInterface& ControllerInterface();
const HostInterface& ControllerV2Interface();
const HostInterface& ControllerV3Interface();
const HostInterface& PageTableControllerInterface();
const HostInterface& PageTableControllerV2Interface();
const HostInterface& PageTableInterface();
const HostInterface& AutomationDelegateInterface();
const HostInterface& TransportInterface();
const HostInterface& TransportV2Interface();
const HostInterface& HostServicesInterface();
const HostInterface& HostServicesV2Interface();
const HostInterface& FeatureInfoInterface();
const HostInterface& PropertyMapInterface();
const HostInterface& PropertyMapV2Interface();
const HostInterface& PropertyMapV3Interface();
const HostInterface& DescriptionHostInterface();
const HostInterface& ViewContainerInterface();
const HostInterface& ViewContainerV2Interface();
// The effect-parameters interface of a plug-in instance, played by the host for the GUI's sake:
// the operations up to the parameter ids.
const HostInterface& EffectParametersInterface();

// Classes the library asks the component factory for.
const Guid& PageTableClass();
const Guid& HostServicesClass();
const Guid& PropertyMapClass();
} // namespace hostsim
