// A whole AAX host around the simulated host objects: the objects a plug-in meets at registration
// (host services, collection, descriptors, property maps, the stem-format feature) and those an
// instance meets (controller, automation delegate, transport). What the plug-in hands over is
// recorded as the host understood it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/HostInterfaces.h"
#include "PluginLibrary.h"

namespace aaxhost
{
struct ComponentRecord
{
    std::vector<std::pair<int, int32_t>> fields; // (host position, field index) in call order
    std::vector<std::vector<int64_t>> packetPorts;
    std::vector<std::vector<int64_t>> dataFields;
    void* processProcedure = nullptr;
    std::map<uint32_t, intptr_t> properties; // of the map handed with the procedure
    int processProcedures = 0;
};

struct EffectRecord
{
    std::vector<std::string> names;
    std::vector<int32_t> categories;
    std::map<int32_t, void*> procedures; // kind -> procedure
    std::vector<hostsim::HostObject*> components;
};

struct Trace
{
    int32_t priority;
    std::string text;
};

class AaxHost
{
public:
    // A bare collection lacks the interface registration hands back to the host.
    enum Collection
    {
        kFullCollection,
        kBareCollection
    };
    explicit AaxHost(Collection collection = kFullCollection);

    hostsim::Host& Host() { return mHost; }
    hostsim::HostObject& Root() { return *mRoot; }

    // Registration's view of what the plug-in described.
    std::vector<std::pair<std::string, hostsim::HostObject*>> effects;
    std::string manufacturer;
    std::vector<std::string> packageNames;
    std::vector<uint32_t> packageVersions;
    std::map<hostsim::HostObject*, EffectRecord> effectRecords;
    std::map<hostsim::HostObject*, ComponentRecord> componentRecords;
    std::vector<Trace> traces;

    // The property maps the host made, by object.
    std::map<hostsim::HostObject*, std::map<uint32_t, intptr_t>> properties;

private:
    void DefineRegistrationClasses(Collection collection);

    hostsim::Host mHost;
    hostsim::HostObject* mRoot;
};

// A parameter change as the automation delegate received it.
struct AutomationEvent
{
    int position; // 3 register, 5 set-value request, 6 current value, 7 touch, 8 release
    std::string id;
    double value;
};

// The host's side of one plug-in instance: its host object and the plug-in's objects.
class Instance
{
public:
    Instance(AaxHost& host, int32_t stemFormat, double sampleRate);

    hostsim::HostObject& HostSide() { return *mObject; }

    PluginObject parameters; // the effect-parameters interface, one reference
    std::vector<AutomationEvent> automation;
    int32_t stemFormat;
    float sampleRate;

private:
    hostsim::HostObject* mObject;
};

hostsim::HostObject* Owner(const void* hostInterface);
} // namespace aaxhost
