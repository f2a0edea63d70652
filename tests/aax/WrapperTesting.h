// What the tests of the AAX_V* wrappers share: a fixture whose simulated host must end balanced,
// and tables of forwarding rows checked against the host.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_Enums.h"
#include "AAX_GUITypes.h"
#include "hostsim/HostInterfaces.h"
#include "hostsim/HostSim.h"

// Every host object must hold, when the test ends, exactly the references it started with.
class HostTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_TRUE(host.Balanced()); }

    hostsim::Host host;
};

// Out-values that the operations under test are handed. They are filled with a pattern before
// each call, so that a call that must not write can be seen to leave them alone.
struct Outs
{
    AAX_CSampleRate sampleRate;
    AAX_EStemFormat format;
    uint64_t wide;
    AAX_CBoolean flag;
    double tempo;
    int32_t numerator;
    int32_t denominator;
    bool playing;
    int64_t ticks;
    int64_t loopStart;
    int64_t loopEnd;
    int64_t samples;
    int32_t bars;
    int32_t beats;
    AAX_EFrameRate frameRate;
    int32_t offset;
    AAX_ESupportLevel level;
    unsigned char packet[8];
    uint32_t modifiers;
    AAX_Point size;
};

// One operation of a wrapper: the host interface it needs, the position it reaches there, the
// arguments the host must receive, and the answer when the interface is missing.
template <class Wrapper>
struct Row
{
    std::string operation;
    const hostsim::HostInterface& (*needs)();
    int position;
    std::function<AAX_Result(Wrapper&)> call;
    std::vector<hostsim::Arg> args;
    AAX_Result missing;
    // Out-value that the operation clears when its interface is missing.
    const void* clearedWhenMissing = nullptr;
    size_t clearedSize = 0;
};

// For each row: when the wrapper holds the interface the row needs, the call reaches it at the
// row's position with the row's arguments, and answers what the host answers (the host objects
// answer 1000 + position); otherwise the call answers the row's missing value, calls nothing and
// writes no out-value. No row queries or counts references.
template <class Wrapper>
void ExpectRows(hostsim::Host& host, Wrapper& wrapper, Outs& outs, const std::vector<Row<Wrapper>>& rows,
                const std::vector<const hostsim::HostInterface*>& held)
{
    for (const Row<Wrapper>& row : rows)
    {
        SCOPED_TRACE(row.operation);
        const hostsim::HostInterface& needed = row.needs();
        const bool present = std::find(held.begin(), held.end(), &needed) != held.end();

        std::memset(&outs, 0xA5, sizeof(outs));
        Outs before;
        std::memcpy(&before, &outs, sizeof(outs));
        host.ClearCalls();

        const AAX_Result result = row.call(wrapper);

        const std::vector<hostsim::Call> calls = host.Calls();
        if (present)
        {
            EXPECT_EQ(result, 1000 + row.position);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].interfaceName, needed.Name());
            EXPECT_EQ(calls[0].position, row.position);
            EXPECT_EQ(calls[0].args, row.args);
        }
        else
        {
            EXPECT_EQ(result, row.missing);
            EXPECT_TRUE(calls.empty());
            if (row.clearedWhenMissing != nullptr)
            {
                const std::vector<unsigned char> zeros(row.clearedSize, 0);
                EXPECT_EQ(std::memcmp(row.clearedWhenMissing, zeros.data(), row.clearedSize), 0);
                std::memset(const_cast<void*>(row.clearedWhenMissing), 0xA5, row.clearedSize);
            }
            EXPECT_EQ(std::memcmp(&before, &outs, sizeof(outs)), 0) << "an out-value was written";
        }
    }
}

// The interfaces named in a list of ifaces, as ExpectRows takes them.
inline std::vector<const hostsim::HostInterface*> Held(std::initializer_list<const hostsim::HostInterface& (*)()> ifaces)
{
    std::vector<const hostsim::HostInterface*> held;
    for (auto iface : ifaces)
        held.push_back(&iface());
    return held;
}

// The interface names of the calls at position p, in order.
inline std::vector<std::string> NamesAt(const std::vector<hostsim::Call>& calls, int position)
{
    std::vector<std::string> names;
    for (const hostsim::Call& call : calls)
        if (call.position == position)
            names.push_back(position == 0 ? call.detail : call.interfaceName);
    return names;
}
