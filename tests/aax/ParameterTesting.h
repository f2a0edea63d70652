// What the parameter and registry tests share: parameters built as JUCE's AAX wrapper builds them,
// and the automation traffic that reached the simulated host, in order.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_VAutomationDelegate.h"
#include "WrapperTesting.h"

using Taper = AAX_CLinearTaperDelegate<float, 0>;
using Display = AAX_CNumberDisplayDelegate<float, 3, 0>;

inline std::unique_ptr<AAX_CParameter<float>> MakeParameter(const char* identifier, float defaultValue = 0.25f,
                                                            const char* name = "Gain")
{
    return std::make_unique<AAX_CParameter<float>>(identifier, AAX_CString(name), defaultValue, Taper(0, 1), Display(),
                                                   true);
}

// One automation call as the host received it.
struct AutomationEvent
{
    std::string what;
    std::string identifier;
    double value = 0;

    bool operator==(const AutomationEvent& other) const
    {
        return what == other.what && identifier == other.identifier && value == other.value;
    }
};

inline std::ostream& operator<<(std::ostream& os, const AutomationEvent& event)
{
    os << event.what << " " << event.identifier;
    if (event.what == "request" || event.what == "current")
        os << " " << event.value;
    return os;
}

// A host object offering the automation interface, and the library's delegate over it.
class AutomationTest : public HostTest
{
protected:
    void SetUp() override
    {
        hostObject = &host.NewObject("automation").Offer(hostsim::AutomationDelegateInterface());
        delegate = std::make_unique<AAX_VAutomationDelegate>(hostObject->Unknown());
    }

    void TearDown() override
    {
        delegate.reset();
        HostTest::TearDown();
    }

    // The automation calls since the last look, and forgets them.
    std::vector<AutomationEvent> Events()
    {
        static const char* const names[] = {"register", "unregister", "request", "current", "touch", "release", "call9"};
        std::vector<AutomationEvent> events;
        for (const hostsim::Call& call : host.OperationCalls())
        {
            AutomationEvent event{names[call.position - 3], call.args.at(0).Text()};
            if (call.args.size() > 1)
                event.value = call.args[1].Double();
            events.push_back(event);
        }
        host.ClearCalls();
        return events;
    }

    hostsim::HostObject* hostObject = nullptr;
    std::unique_ptr<AAX_VAutomationDelegate> delegate;
};
