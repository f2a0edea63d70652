/*
 * Builds the simulated host a plug-in talks to: the constructor gives the root object its
 * description interfaces and defines the classes registration instantiates, while an Instance
 * answers what a running instance asks of its host. Each answer is a handler registered per
 * interface and position. Registration handlers append what the plug-in passes into AaxHost's
 * public records, keyed by the host object that received it. Instance handlers write stored or
 * fixed values through the caller's out-pointers.
 */
#include "AaxHost.h"

#include <cstring>

#include "DescriptionInterfaces.h"

namespace aaxhost
{
using hostsim::Call;
using hostsim::HostObject;

// Reads the owner from the Face the interface pointer points at, and null maps to null; nothing
// checks that the pointer is one this host handed out.
hostsim::HostObject* Owner(const void* hostInterface)
{
    return hostInterface != nullptr ? static_cast<const hostsim::Face*>(hostInterface)->owner : nullptr;
}

namespace
{
// A null string argument becomes an empty string, and the text is copied, so a record never
// depends on the plug-in's buffer.
std::string Text(const Call& call, size_t index)
{
    const char* text = call.args[index].As<const char>();
    return text != nullptr ? text : "";
}
} // namespace

AaxHost::AaxHost(Collection collection)
{
    mRoot = &mHost.NewObject("host");
    mRoot->OfferFactory()
        .Offer(hostsim::DescriptionHostInterface())
        .Offer(HostDescriptionInterface());

    // The stem-format feature: every layout is supported.
    mRoot->Answer(hostsim::DescriptionHostInterface(), 3, [this](const Call& call) {
        // The plug-in asks for a feature and gets a new object through args[1] on every call; that
        // object's position 3 writes 2 into the caller's integer.
        void** out = call.args[1].As<void*>();
        HostObject& feature = mHost.NewObject("stem-format feature");
        feature.Offer(hostsim::FeatureInfoInterface());
        feature.Answer(hostsim::FeatureInfoInterface(), 3, [](const Call& support) {
            *support.args[0].As<int32_t>() = 2;
            return 0;
        });
        *out = feature.Unknown();
        return 0;
    });
    DefineRegistrationClasses(collection);
}

void AaxHost::DefineRegistrationClasses(Collection collection)
{
    // Both service interface versions share one position-4 handler, which records a trace as
    // (priority, text) from arguments 0 and 1.
    mHost.DefineClass(hostsim::HostServicesClass(), "host services", [this](HostObject& object) {
        object.Offer(hostsim::HostServicesInterface()).Offer(hostsim::HostServicesV2Interface());
        for (const hostsim::HostInterface* iface : {&hostsim::HostServicesInterface(), &hostsim::HostServicesV2Interface()})
            object.Answer(*iface, 4, [this](const Call& call) {
                traces.push_back({int32_t(call.args[0].Int()), Text(call, 1)});
                return 0;
            });
    });

    mHost.DefineClass(hostsim::PropertyMapClass(), "property map", [this](HostObject& object) {
        // Creates the empty map when the object is made, so every map shows up in properties even
        // if the plug-in never sets a key.
        properties[&object];
        for (const hostsim::HostInterface* iface : {&hostsim::PropertyMapInterface(), &hostsim::PropertyMapV2Interface(),
                                                    &hostsim::PropertyMapV3Interface()})
        {
            object.Offer(*iface);
            // Get answers 0 for an absent key and 1 for a present one, writing the value only when
            // the out-pointer in args[1] is not null.
            object.Answer(*iface, 3, [this, &object](const Call& call) {
                auto& map = properties[&object];
                auto found = map.find(uint32_t(call.args[0].Int()));
                if (found == map.end())
                    return 0;
                if (auto* out = call.args[1].As<intptr_t>())
                    *out = found->second;
                return 1;
            });
            object.Answer(*iface, 4, [this, &object](const Call& call) {
                properties[&object][uint32_t(call.args[0].Int())] = intptr_t(call.args[1].Int());
                return 1;
            });
            // Remove returns the erase count: 1 when the key existed, 0 otherwise.
            object.Answer(*iface, 5, [this, &object](const Call& call) {
                return int32_t(properties[&object].erase(uint32_t(call.args[0].Int())));
            });
        }
    });

    // The collection flag is captured by value because this body runs each time the plug-in
    // instantiates a collection, after the constructor's argument is gone.
    mHost.DefineClass(CollectionClass(), "collection", [this, collection](HostObject& object) {
        object.Offer(CollectionInterface());
        if (collection == kFullCollection)
            object.Offer(CollectionDefinitionInterface());
        object.Answer(CollectionInterface(), 7, [this](const Call& call) {
            // Each added effect keeps its name with the host object behind the descriptor pointer,
            // null if none was passed; a repeated name is kept as a separate entry.
            effects.emplace_back(Text(call, 0), Owner(call.args[1].Pointer()));
            return 0;
        });
        object.Answer(CollectionInterface(), 8, [this](const Call& call) {
            manufacturer = Text(call, 0);
            return 0;
        });
        object.Answer(CollectionInterface(), 9, [this](const Call& call) {
            packageNames.push_back(Text(call, 0));
            return 0;
        });
        object.Answer(CollectionInterface(), 10, [this](const Call& call) {
            packageVersions.push_back(uint32_t(call.args[0].Int()));
            return 0;
        });
    });

    mHost.DefineClass(EffectDescriptorClass(), "effect descriptor", [this](HostObject& object) {
        effectRecords[&object];
        for (const hostsim::HostInterface* iface : {&EffectDescriptorInterface(), &EffectDescriptorV2Interface()})
        {
            object.Offer(*iface);
            object.Answer(*iface, 3, [this, &object](const Call& call) {
                effectRecords[&object].components.push_back(Owner(call.args[0].Pointer()));
                return 0;
            });
            object.Answer(*iface, 4, [this, &object](const Call& call) {
                effectRecords[&object].names.push_back(Text(call, 0));
                return 0;
            });
            object.Answer(*iface, 5, [this, &object](const Call& call) {
                effectRecords[&object].categories.push_back(int32_t(call.args[0].Int()));
                return 0;
            });
            object.Answer(*iface, 7, [this, &object](const Call& call) {
                // Procedures are keyed by the kind in args[1], so a second procedure of the same
                // kind replaces the first.
                effectRecords[&object].procedures[int32_t(call.args[1].Int())] = call.args[0].As<void>();
                return 0;
            });
        }
    });

    mHost.DefineClass(ComponentDescriptorClass(), "component descriptor", [this](HostObject& object) {
        componentRecords[&object];
        for (const hostsim::HostInterface* iface :
             {&ComponentDescriptorInterface(), &ComponentDescriptorV2Interface(), &ComponentDescriptorV3Interface()})
        {
            object.Offer(*iface);
            // Positions 5, 6, 7 and 10 share one handler that stores its position with the field
            // index, so the order of fields is kept across positions.
            for (int position : {5, 6, 7, 10})
                object.Answer(*iface, position, [this, &object, position](const Call& call) {
                    componentRecords[&object].fields.emplace_back(position, int32_t(call.args[0].Int()));
                    return 0;
                });
            object.Answer(*iface, 11, [this, &object](const Call& call) {
                componentRecords[&object].packetPorts.push_back(
                    {call.args[0].Int(), call.args[1].Int(), call.args[2].Int()});
                return 0;
            });
            object.Answer(*iface, 13, [this, &object](const Call& call) {
                componentRecords[&object].dataFields.push_back(
                    {call.args[0].Int(), call.args[1].Int(), call.args[2].Int()});
                return 0;
            });
            object.Answer(*iface, 16, [this, &object](const Call& call) {
                // Each native process procedure raises the count, but only the last procedure and
                // its property map are kept.
                ComponentRecord& record = componentRecords[&object];
                ++record.processProcedures;
                record.processProcedure = call.args[0].As<void>();
                // The map is copied as it stands at this call, so later sets do not change the
                // record; a pointer whose owner has no map makes an empty entry in properties.
                record.properties = properties[Owner(call.args[1].Pointer())];
                // The id written back is the running count, so the first procedure gets 1 and the
                // second 2.
                if (auto* id = call.args[4].As<int32_t>())
                    *id = record.processProcedures;
                return 0;
            });
        }
    });
}

// stemFormat and sampleRate are public and read at each call, so a test can change them after
// construction and the next query sees the new value.
Instance::Instance(AaxHost& host, int32_t format, double rate) : stemFormat(format), sampleRate(float(rate))
{
    mObject = &host.Host().NewObject("instance host");
    HostObject& object = *mObject;
    object.OfferFactory()
        .Offer(hostsim::ControllerInterface())
        .Offer(hostsim::ControllerV2Interface())
        .Offer(hostsim::ControllerV3Interface())
        .Offer(hostsim::AutomationDelegateInterface())
        .Offer(hostsim::TransportInterface())
        .Offer(hostsim::TransportV2Interface());

    for (const hostsim::HostInterface* iface :
         {&hostsim::ControllerInterface(), &hostsim::ControllerV2Interface(), &hostsim::ControllerV3Interface()})
    {
        // All three controller versions answer alike: position 4 reports the sample rate as a
        // float, positions 5 and 6 the stem format.
        object.Answer(*iface, 4, [this](const Call& call) {
            *call.args[0].As<float>() = sampleRate;
            return 0;
        });
        for (int position : {5, 6})
            object.Answer(*iface, position, [this](const Call& call) {
                *call.args[0].As<int32_t>() = stemFormat;
                return 0;
            });
    }
    object.Answer(hostsim::ControllerV3Interface(), 25, [](const Call& call) {
        *call.args[0].As<uint8_t>() = 0;
        return 0;
    });

    // A host applies a set-value request by handing the value back as the parameter's update.
    for (int position : {3, 4, 5, 6, 7, 8})
        object.Answer(hostsim::AutomationDelegateInterface(), position, [this, position](const Call& call) {
            // A null id is recorded as an empty string, and a call that carries only the id
            // records 0.0 as its value.
            const char* id = call.args[0].As<const char>();
            const double value = call.args.size() > 1 ? call.args[1].Double() : 0.0;
            automation.push_back({position, id != nullptr ? id : "", value});
            // Every position is recorded first; only a set-value request is handed back, and only
            // once parameters holds an object.
            if (position == 5 && parameters)
                parameters.Member<int32_t>(29, id, value, int32_t(0));
            return 0;
        });

    for (const hostsim::HostInterface* iface : {&hostsim::TransportInterface(), &hostsim::TransportV2Interface()})
    {
        // Both transport versions report fixed values, such as 120 for position 3 and 4 and 4 for
        // position 4, so repeated reads always agree.
        object.Answer(*iface, 3, [](const Call& call) {
            *call.args[0].As<double>() = 120.0;
            return 0;
        });
        object.Answer(*iface, 4, [](const Call& call) {
            *call.args[0].As<int32_t>() = 4;
            *call.args[1].As<int32_t>() = 4;
            return 0;
        });
        object.Answer(*iface, 5, [](const Call& call) {
            *call.args[0].As<bool>() = false;
            return 0;
        });
        for (int position : {6, 8})
            object.Answer(*iface, position, [](const Call& call) {
                *call.args[0].As<int64_t>() = 0;
                return 0;
            });
        object.Answer(*iface, 7, [](const Call& call) {
            *call.args[0].As<bool>() = false;
            *call.args[1].As<int64_t>() = 0;
            *call.args[2].As<int64_t>() = 0;
            return 0;
        });
        object.Answer(*iface, 9, [](const Call& call) {
            *call.args[0].As<int64_t>() = 0;
            return 0;
        });
        object.Answer(*iface, 10, [](const Call& call) {
            *call.args[0].As<int32_t>() = 1;
            *call.args[1].As<int32_t>() = 1;
            *call.args[2].As<int64_t>() = 0;
            return 0;
        });
    }
    // Positions 13 and 14 exist only on the second transport version, and both write zeros.
    object.Answer(hostsim::TransportV2Interface(), 13, [](const Call& call) {
        *call.args[0].As<int64_t>() = 0;
        return 0;
    });
    object.Answer(hostsim::TransportV2Interface(), 14, [](const Call& call) {
        *call.args[0].As<int32_t>() = 0;
        *call.args[1].As<int32_t>() = 0;
        return 0;
    });

}
} // namespace aaxhost
