// The host interfaces and classes that the library's wrappers reach, declared here from the host's
// side: ids, and for each position the arguments the host receives. A later version repeats every
// position of the version before it and adds its own.
#pragma once

#include "HostSim.h"

namespace hostsim
{
const InterfaceSpec& ControllerSpec();
const InterfaceSpec& ControllerV2Spec();
const InterfaceSpec& ControllerV3Spec();
const InterfaceSpec& PageTableControllerSpec();
const InterfaceSpec& PageTableControllerV2Spec();
const InterfaceSpec& PageTableSpec();
const InterfaceSpec& AutomationDelegateSpec();
const InterfaceSpec& TransportSpec();
const InterfaceSpec& TransportV2Spec();
const InterfaceSpec& HostServicesSpec();
const InterfaceSpec& HostServicesV2Spec();
const InterfaceSpec& FeatureInfoSpec();
const InterfaceSpec& PropertyMapSpec();
const InterfaceSpec& PropertyMapV2Spec();
const InterfaceSpec& PropertyMapV3Spec();
const InterfaceSpec& DescriptionHostSpec();

// Classes the library asks the component factory for.
const Guid& PageTableClass();
const Guid& HostServicesClass();
const Guid& PropertyMapClass();
} // namespace hostsim
