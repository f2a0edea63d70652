// The effect parameters object as a host drives it: through its table of operations, by position,
// with the parameters a plug-in registers the way JUCE's AAX wrapper does.
#include <cmath>
#include <limits>

#include "EffectTesting.h"

using namespace effecttest;
using hostsim::HostString;

namespace
{
// Sentinel written into int out-values before a call, so an expectation that compares against it
// shows whether the call wrote to them.
const int32_t kUntouched = 0x5A5A5A5A;
// The same sentinel for double out-values. It is negative, so it cannot be mistaken for a
// normalised value the calls return.
const double kUntouchedDouble = -77.0;

// One row of a table-driven test: a label for SCOPED_TRACE, a callable that performs one operation
// through the driver, and the result it must return. The callable gets pointers to the loop's int,
// double and text out-values and uses only the ones its operation takes.
struct OpRow
{
    const char* operation;
    // Any of the three pointers may be null when the loop has no such out-value to offer. The
    // reserved-operation loop, for example, passes null for the double and the text.
    std::function<int32_t(const Driver&, int32_t* out, double* outDouble, HostString* text)> call;
    int32_t result;
};
} // namespace

TEST_F(EffectHostTest, CreationProcedureGivesAnInterfacePointerAndTheLastReleaseDeletesTheObject)
{
    const Instance instance = Open();
    // The pointer the host receives must be the object's AAX_CEffectParameters base, so the host
    // and the object agree on the interface address.
    EXPECT_EQ(instance.effect.Pointer(), static_cast<void*>(static_cast<AAX_CEffectParameters*>(instance.object)));
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), mLiveBefore + 1);

    // Controller, automation and transport each hold the host object while the instance is initialised.
    EXPECT_GT(HostUnknown().References(), 1u);
    EXPECT_NE(instance.object->Controller(), nullptr);
    EXPECT_NE(instance.object->Transport(), nullptr);

    // Uninitialize must drop the controller and transport and release the host object back to one
    // reference. A leftover reference here would keep the host object alive.
    EXPECT_EQ(instance.effect.Call(kUninitialize), 0);
    EXPECT_EQ(instance.object->Controller(), nullptr);
    EXPECT_EQ(instance.object->Transport(), nullptr);
    EXPECT_EQ(HostUnknown().References(), 1u);
    // TearDown releases the instance and checks that nothing of it is left.
}

TEST_F(EffectHostTest, ReservedAndCurveOperationsAnswerAsTheBaseDoes)
{
    const Instance instance = Open();
    float values[2] = {0.5f, 0.25f};
    float outs[4] = {};
    uint32_t ids[2] = {};

    // Every row passes arbitrary arguments. Each operation must return the base class's answer,
    // either 0 or -20009, whatever those arguments are.
    const std::vector<OpRow> rows = {
        {"ReservedQueryA", [](const Driver& d, int32_t* o, double*, HostString*) { return d.Call(kReservedQueryA, 1, 2, o); },
         -20009},
        {"ReservedHookA", [](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kReservedHookA, 1, 2); }, 0},
        {"ReservedHookB", [](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kReservedHookB); }, 0},
        {"GetCurveValues",
         [&](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kGetCurveValues, 7u, &values[0], 2u, &outs[0]); },
         -20009},
        {"ReservedQueryB",
         [](const Driver& d, int32_t* o, double*, HostString*) { return d.Call(kReservedQueryB, 1, 2, 3, o); }, 0},
        {"ReservedHookC", [](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kReservedHookC, 1, 2, 3); }, 0},
        {"ReservedHookD", [](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kReservedHookD); }, 0},
        {"ReservedHookE", [](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kReservedHookE, 1); }, -20009},
        {"ReservedHookF", [](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kReservedHookF, 1, 2); }, 0},
        {"ReservedHookG", [](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kReservedHookG, 1, 2); }, 0},
        {"GetCurveIdentifiers",
         [&](const Driver& d, int32_t*, double*, HostString*) { return d.Call(kGetCurveIdentifiers, 7u, &ids[0], &ids[1]); },
         -20009},
        {"GetCurveRange",
         [&](const Driver& d, int32_t*, double*, HostString*) {
             return d.Call(kGetCurveRange, 7u, &outs[0], &outs[1], &outs[2], &outs[3]);
         },
         -20009},
    };

    // For each row, the int out-value is reset to the sentinel and the host's call log is cleared,
    // so nothing carries over from the previous row.
    for (const OpRow& row : rows)
    {
        SCOPED_TRACE(row.operation);
        int32_t out = kUntouched;
        host.ClearCalls();
        EXPECT_EQ(row.call(instance.effect, &out, nullptr, nullptr), row.result);
        // The two queries clear their out-value; nothing reaches the host.
        const bool query = std::string(row.operation).find("Query") != std::string::npos;
        // Only the labels ReservedQueryA and ReservedQueryB contain "Query", so only they must
        // zero the out-value. For example, ReservedHookA must leave it at kUntouched.
        EXPECT_EQ(out, query ? 0 : kUntouched);
        EXPECT_TRUE(host.Calls().empty());
    }
    // Both arrays started zero-filled, so these checks show the curve operations wrote nothing
    // into the first slots.
    EXPECT_EQ(outs[0], 0.0f);
    EXPECT_EQ(ids[0], 0u);
}

TEST_F(EffectHostTest, AnAbsentIdentifierIsAnsweredWithoutTouchingAParameterOrAnOutValue)
{
    const Instance instance = Open();
    const HostString numberText("0.5");
    using D = const Driver&;
    const std::vector<OpRow> rows = {
        {"GetParameterIsAutomatable",
         [](D d, int32_t* o, double*, HostString*) {
             // The flag starts non-zero. If the call clears it, the row writes kUntouched, which
             // the loop expects. Any other leftover flag value is written out instead and makes
             // the check fail.
             AAX_CBoolean flag = 7;
             const int32_t r = d.Call(kGetParameterIsAutomatable, "Nope", &flag);
             *o = flag == 0 ? kUntouched : flag; // the flag is cleared first
             return r;
         },
         -20001},
        {"GetParameterNumberOfSteps", [](D d, int32_t* o, double*, HostString*) { return d.Call(kGetParameterNumberOfSteps, "Nope", o); },
         -20001},
        {"GetParameterDefaultNormalizedValue",
         [](D d, int32_t*, double* v, HostString*) { return d.Call(kGetParameterDefaultNormalizedValue, "Nope", v); }, -20001},
        {"SetParameterDefaultNormalizedValue",
         [](D d, int32_t*, double*, HostString*) { return d.Call(kSetParameterDefaultNormalizedValue, "Nope", 0.5); }, -20001},
        {"GetParameterType", [](D d, int32_t* o, double*, HostString*) { return d.Call(kGetParameterType, "Nope", o); }, -20001},
        {"GetParameterOrientation", [](D d, int32_t* o, double*, HostString*) { return d.Call(kGetParameterOrientation, "Nope", o); },
         -20001},
        {"GetParameterValueFromString",
         [&](D d, int32_t*, double* v, HostString*) {
             return d.Call(kGetParameterValueFromString, "Nope", v, static_cast<const AAX_IString*>(&numberText));
         },
         -20001},
        {"GetParameterStringFromValue",
         [](D d, int32_t*, double*, HostString* t) { return d.Call(kGetParameterStringFromValue, "Nope", 0.5, t, 8); }, -20001},
        {"GetParameterValueString",
         [](D d, int32_t*, double*, HostString* t) { return d.Call(kGetParameterValueString, "Nope", t, 8); }, -20001},
        {"GetParameterNormalizedValue",
         [](D d, int32_t*, double* v, HostString*) { return d.Call(kGetParameterNormalizedValue, "Nope", v); }, -20001},
        {"SetParameterNormalizedValue",
         [](D d, int32_t*, double*, HostString*) { return d.Call(kSetParameterNormalizedValue, "Nope", 0.5); }, -20001},
        {"SetParameterNormalizedRelative",
         [](D d, int32_t*, double*, HostString*) { return d.Call(kSetParameterNormalizedRelative, "Nope", 0.1); }, -20001},
        {"TouchParameter", [](D d, int32_t*, double*, HostString*) { return d.Call(kTouchParameter, "Nope"); }, -20001},
        {"ReleaseParameter", [](D d, int32_t*, double*, HostString*) { return d.Call(kReleaseParameter, "Nope"); }, -20001},
        {"UpdateParameterNormalizedValue", [](D d, int32_t*, double*, HostString*) { return d.Update("Nope", 0.5); }, -20001},
        {"UpdateParameterNormalizedRelative",
         [](D d, int32_t*, double*, HostString*) { return d.Call(kUpdateParameterNormalizedRelative, "Nope", 0.1); }, -20001},
        {"null identifier", [](D d, int32_t*, double* v, HostString*) { return d.Call(kGetParameterNormalizedValue, nullptr, v); },
         -20001},
        {"identifier differing in case", [](D d, int32_t*, double* v, HostString*) { return d.Call(kGetParameterNormalizedValue, "gain", v); },
         -20001},
        {"GetParameterName gives the empty text",
         [](D d, int32_t*, double*, HostString* t) { return d.Call(kGetParameterName, "Nope", t); }, 0},
        {"GetParameterNameOfLength gives the empty text",
         [](D d, int32_t*, double*, HostString* t) { return d.Call(kGetParameterNameOfLength, "Nope", t, 8); }, 0},
    };

    // Taken before the loop so the final check proves no row, including the two update rows,
    // counted a change.
    const int32_t changesBefore = instance.effect.Changes();
    for (const OpRow& row : rows)
    {
        SCOPED_TRACE(row.operation);
        int32_t out = kUntouched;
        double outDouble = kUntouchedDouble;
        HostString text("untouched");
        host.ClearCalls();

        // Every row must leave the int and double out-values alone. Only the rows that succeed,
        // the two name rows, may empty the text. All others must leave "untouched".
        EXPECT_EQ(row.call(instance.effect, &out, &outDouble, &text), row.result);
        EXPECT_EQ(out, kUntouched);
        EXPECT_EQ(outDouble, kUntouchedDouble);
        EXPECT_EQ(text.Text(), row.result == 0 ? "" : "untouched");
        // Only the automation operations are checked here. Other host calls are not part of this
        // expectation.
        EXPECT_TRUE(host.OperationCalls().empty()) << "nothing may reach the host's automation";
    }
    // Gain still holds the value it was opened with, so no set or update row reached it.
    EXPECT_EQ(instance.effect.Normalized("Gain"), 0.5);
    EXPECT_EQ(instance.effect.Changes(), changesBefore);
}

TEST_F(EffectHostTest, IndexQueriesAnswerWhatTheRegistryHolds)
{
    const Instance instance = Open();
    int32_t count = 0;
    // Three parameters: Gain, Tune and the master bypass.
    EXPECT_EQ(instance.effect.Call(kGetNumberOfParameters, &count), 0);
    EXPECT_EQ(count, 3) << "the bypass parameter counts too";

    struct IndexRow
    {
        const char* id;
        int32_t index;
        int32_t result;
    };
    // Indexes follow registration order: Gain 0, Tune 1, bypass 2. An absent or null identifier
    // must write -1 and fail. The follow-on lookup by that -1 must then fail too and empty the
    // text.
    for (const IndexRow& row : {IndexRow{"Gain", 0, 0}, IndexRow{"Tune", 1, 0}, IndexRow{cDefaultMasterBypassID, 2, 0},
                                IndexRow{"Nope", -1, -20001}, IndexRow{nullptr, -1, -20001}})
    {
        SCOPED_TRACE(row.id == nullptr ? "null" : row.id);
        int32_t index = kUntouched;
        EXPECT_EQ(instance.effect.Call(kGetParameterIndex, row.id, &index), row.result);
        EXPECT_EQ(index, row.index);

        HostString id("untouched");
        EXPECT_EQ(instance.effect.Call(kGetParameterIDFromIndex, row.index, &id), row.result);
        EXPECT_EQ(id.Text(), row.result == 0 ? row.id : "");

        // The pointer starts at an address that is no parameter, so the expectation passes only if
        // the call overwrote it: with the found parameter, or with null for an absent identifier.
        AAX_IParameter* parameter = reinterpret_cast<AAX_IParameter*>(&index);
        EXPECT_EQ(instance.effect.Call(kGetParameter, row.id, &parameter), row.result);
        EXPECT_EQ(parameter, row.id == nullptr ? nullptr : instance.object->Find(row.id));
    }

    HostString id("untouched");
    // Index 3 is one past the last parameter, so the call must fail and still empty the text.
    EXPECT_EQ(instance.effect.Call(kGetParameterIDFromIndex, 3, &id), -20001);
    EXPECT_EQ(id.Text(), "");
}

TEST_F(EffectHostTest, ParameterOperationsReachTheRegisteredParameter)
{
    const Instance instance = Open();
    const Driver& effect = instance.effect;
    AAX_IParameter& gain = *instance.object->Find("Gain");

    // Starts at 0, so the 1 read back can only come from the call.
    AAX_CBoolean automatable = 0;
    EXPECT_EQ(effect.Call(kGetParameterIsAutomatable, "Gain", &automatable), 0);
    EXPECT_EQ(automatable, 1);

    int32_t steps = 0, type = -1, orientation = -1;
    EXPECT_EQ(effect.Call(kGetParameterNumberOfSteps, "Gain", &steps), 0);
    EXPECT_EQ(steps, 128);
    // Type and orientation are set directly on the parameter and then read through the host
    // operations. This shows the operations pass the parameter's own values through unchanged.
    gain.SetType(0);
    gain.SetOrientation(19);
    EXPECT_EQ(effect.Call(kGetParameterType, "Gain", &type), 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(effect.Call(kGetParameterOrientation, "Gain", &orientation), 0);
    EXPECT_EQ(orientation, 19);

    HostString text;
    // The answer is the parameter's name, "Tuning", not its identifier "Tune".
    EXPECT_EQ(effect.Call(kGetParameterName, "Tune", &text), 0);
    EXPECT_EQ(text.Text(), "Tuning");

    double value = 0;
    // Setting the default and reading it back must round-trip the value exactly.
    EXPECT_EQ(effect.Call(kSetParameterDefaultNormalizedValue, "Gain", 0.75), 0);
    EXPECT_EQ(effect.Call(kGetParameterDefaultNormalizedValue, "Gain", &value), 0);
    EXPECT_DOUBLE_EQ(value, 0.75);

    const HostString number("0.125");
    // The text "0.125" must parse to the normalised value 0.125.
    EXPECT_EQ(effect.Call(kGetParameterValueFromString, "Gain", &value, static_cast<const AAX_IString*>(&number)), 0);
    EXPECT_DOUBLE_EQ(value, 0.125);
    // 0.25 is formatted with three decimals as "0.250". Tune's current value then prints the same
    // way.
    EXPECT_EQ(effect.Call(kGetParameterStringFromValue, "Gain", 0.25, &text, 16), 0);
    EXPECT_EQ(text.Text(), "0.250");
    EXPECT_EQ(effect.Call(kGetParameterValueString, "Tune", &text, 16), 0);
    EXPECT_EQ(text.Text(), "0.250");

    // Touch and release go to the host's automation channel for that parameter.
    host.ClearCalls();
    // Touch and release must each reach the host as one call: at positions 7 and 8 respectively,
    // with the identifier as the first argument.
    EXPECT_EQ(effect.Call(kTouchParameter, "Gain"), 0);
    EXPECT_EQ(effect.Call(kReleaseParameter, "Gain"), 0);
    const std::vector<hostsim::Call> calls = host.OperationCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].position, 7);
    EXPECT_EQ(calls[1].position, 8);
    EXPECT_EQ(calls[0].args[0].Text(), "Gain");
}

TEST_F(EffectHostTest, RefusedAndOverflowingAnswers)
{
    const Instance instance = Open();
    const Driver& effect = instance.effect;
    // 0x80000000 does not fit in int32_t. The call must refuse with -20033 and leave the out-value
    // at the sentinel.
    instance.object->Find("Tune")->SetNumberOfSteps(0x80000000u);

    int32_t steps = kUntouched;
    EXPECT_EQ(effect.Call(kGetParameterNumberOfSteps, "Tune", &steps), -20033);
    EXPECT_EQ(steps, kUntouched);
    // 0x7FFFFFFF is the largest int32_t, so it must pass through unchanged.
    instance.object->Find("Tune")->SetNumberOfSteps(0x7FFFFFFFu);
    EXPECT_EQ(effect.Call(kGetParameterNumberOfSteps, "Tune", &steps), 0);
    EXPECT_EQ(steps, 0x7FFFFFFF);

    double value = kUntouchedDouble;
    const HostString words("loud");
    // "loud" is not a number. The parse fails with -20002 and the out-value keeps the sentinel.
    EXPECT_EQ(effect.Call(kGetParameterValueFromString, "Gain", &value, static_cast<const AAX_IString*>(&words)), -20002);
    EXPECT_EQ(value, kUntouchedDouble);

    // A null text for this operation gives -20002, not the -20044 that other null out-values give.
    EXPECT_EQ(effect.Call(kGetParameterNameOfLength, "Gain", static_cast<AAX_IString*>(nullptr), 8), -20002);
}

TEST_F(EffectHostTest, NameOfLengthGivesTheLongestLineThatFits)
{
    const Instance instance = Open({{"Gain", "Gain\nGn", 0.5f, "Gain\nGn"}, {"Blank", "", 0.5f, ""}, {"Pair", "Ab\nCd", 0.5f, "Ab\nCd"}});

    struct LengthRow
    {
        const char* id;
        int32_t length;
        const char* expected;
    };
    // Gain's name holds the lines "Gain" and "Gn". With length 3, "Gain" is too long and "Gn"
    // fits, so the result is "Gn". Lengths 10 and 4 fit "Gain". Length 1 fits neither line, so the
    // shortest line is cut to "G". Lengths 0 and -5 give "". An empty name leaves the text
    // "untouched". For "Ab\nCd" at length 2, both lines fit, and the first one wins.
    for (const LengthRow& row : {LengthRow{"Gain", 3, "Gn"}, LengthRow{"Gain", 10, "Gain"}, LengthRow{"Gain", 4, "Gain"},
                                 LengthRow{"Gain", 2, "Gn"}, LengthRow{"Gain", 1, "G"}, LengthRow{"Gain", 0, ""},
                                 LengthRow{"Gain", -5, ""}, LengthRow{"Blank", 8, "untouched"},
                                 LengthRow{"Pair", 2, "Ab"}})
    {
        SCOPED_TRACE(std::string(row.id) + " " + std::to_string(row.length));
        HostString text("untouched");
        EXPECT_EQ(instance.effect.Call(kGetParameterNameOfLength, row.id, &text, row.length), 0);
        EXPECT_EQ(text.Text(), row.expected);
    }
}

// Notes the normalised values it is handed before its taper limits them.
class RecordingParameter : public AAX_CParameter<float>
{
public:
    // A float parameter with default 0, a linear taper and a three-place number display. The final
    // true marks it automatable.
    explicit RecordingParameter(const char* id)
        : AAX_CParameter<float>(id, AAX_CString(id), 0.0f, AAX_CLinearTaperDelegate<float, 0>(),
                                AAX_CNumberDisplayDelegate<float, 3>(), true)
    {
    }
    // Both overrides record before deferring to the base. The parameter therefore behaves like a
    // plain float parameter, and the vector keeps the calls in order.
    void SetNormalizedValue(double value) override
    {
        handed.push_back(value);
        AAX_CParameter<float>::SetNormalizedValue(value);
    }
    void UpdateNormalizedValue(double value) override
    {
        handed.push_back(value);
        AAX_CParameter<float>::UpdateNormalizedValue(value);
    }
    // Every value handed to either override, in call order. The test clears it before each row.
    std::vector<double> handed;
};

TEST_F(EffectHostTest, RelativeChangesStayWithinTheNormalisedRange)
{
    RecordingParameter* level = nullptr;
    // The lambda keeps a raw pointer to the parameter it adds, so the test can read handed
    // afterwards.
    const Instance instance = Open(StandardSpecs(), [&level](TestEffect& e) { e.Add(level = new RecordingParameter("Level")); });
    EchoRequestsTo(instance);
    const Driver& effect = instance.effect;

    struct RelativeRow
    {
        int slot;
        double start;
        double delta;
        double expected;
    };
    // 0.9 + 0.5 = 1.4 is limited to 1.0, and 0.2 - 0.5 = -0.3 is limited to 0.0. 0.5 + 0.25 = 0.75
    // needs no limit.
    for (const RelativeRow& row : {RelativeRow{kSetParameterNormalizedRelative, 0.9, 0.5, 1.0},
                                   RelativeRow{kSetParameterNormalizedRelative, 0.2, -0.5, 0.0},
                                   RelativeRow{kSetParameterNormalizedRelative, 0.5, 0.25, 0.75},
                                   RelativeRow{kUpdateParameterNormalizedRelative, 0.9, 0.5, 1.0},
                                   RelativeRow{kUpdateParameterNormalizedRelative, 0.2, -0.5, 0.0}})
    {
        SCOPED_TRACE(row.slot == kSetParameterNormalizedRelative ? "set" : "update");
        // The start value is written with an update, so it takes effect directly. Clearing handed
        // and the call log afterwards leaves only the relative change's own traffic.
        ASSERT_EQ(effect.Update("Level", row.start), 0);
        level->handed.clear();
        host.ClearCalls();
        EXPECT_EQ(effect.Call(row.slot, "Level", row.delta), 0);
        EXPECT_DOUBLE_EQ(effect.Normalized("Level"), row.expected);
        ASSERT_FALSE(level->handed.empty());
        EXPECT_DOUBLE_EQ(level->handed.front(), row.expected) << "the sum is limited before the parameter sees it";

        // A set reaches the host as a set-value request, which the host answers with an update; an
        // update is the host's own.
        const std::vector<hostsim::Call> calls = host.OperationCalls();
        // Set-value requests show up at host position 5. Set rows must produce exactly one, update
        // rows none.
        EXPECT_EQ(NamesAt(calls, 5).size(), row.slot == kSetParameterNormalizedRelative ? 1u : 0u);
    }
}

TEST_F(EffectHostTest, TheChangeCountCountsUpdatesThatChangeAValue)
{
    const Instance instance = Open();
    const Driver& effect = instance.effect;
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct CountRow
    {
        const char* what;
        std::vector<double> updates;
        int32_t added;
    };
    // Each row starts from Tune at 0.75. Three different values count 3. Repeating 0.5 counts only
    // the first update, so 1. Re-sending 0.75 counts 0. NaN never compares equal to the stored
    // value, so both NaN updates count.
    const std::vector<CountRow> rows = {
        {"three different values", {0.25, 0.5, 0.75}, 3},
        {"the same value three times", {0.5, 0.5, 0.5}, 1},
        {"the value it already has", {0.75}, 0},
        {"NaN counts each time", {nan, nan}, 2},
    };
    for (const CountRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The reset happens before the count is read, so the reset's own change is not part of the
        // row's total.
        ASSERT_EQ(effect.Update("Tune", 0.75), 0);
        const int32_t before = effect.Changes();
        for (double value : row.updates)
            EXPECT_EQ(effect.Update("Tune", value), 0);
        EXPECT_EQ(effect.Changes() - before, row.added);
    }

    // Neither a set (which only asks the host) nor an unknown identifier counts.
    const int32_t before = effect.Changes();
    EXPECT_EQ(effect.Call(kSetParameterNormalizedValue, "Tune", 0.1), 0);
    EXPECT_EQ(effect.Update("Nope", 0.1), -20001);
    EXPECT_EQ(effect.Changes(), before);
}

TEST_F(EffectHostTest, ANegativeChangeCountLeavesTheOutValueAlone)
{
    const Instance instance = Open();
    // ChangeCounter returns a writable reference, so the test can plant values directly.
    instance.object->ChangeCounter() = -3;
    int32_t changes = kUntouched;
    // The call still returns 0, but a negative count is not written out.
    EXPECT_EQ(instance.effect.Call(kGetNumberOfChanges, &changes), 0);
    EXPECT_EQ(changes, kUntouched);

    // The count wraps past its largest value instead of overflowing.
    instance.object->ChangeCounter() = 0x7FFFFFFF;
    EXPECT_EQ(instance.effect.Update("Gain", 0.1), 0);
    // One counted update from 0x7FFFFFFF must land on the lowest int32_t value.
    EXPECT_EQ(instance.object->ChangeCounter(), std::numeric_limits<int32_t>::min());
}

TEST_F(EffectHostTest, UpdatesMarkTheirPacketsForTheNextPost)
{
    const Instance instance = Open({{cDefaultMasterBypassID, "Master Bypass", 0.0f, ""}, {"Gain", "Gain", 0.5f, ""}});
    std::vector<std::vector<unsigned char>> posted;
    // Answers controller operation 12 by checking that the first argument is 3, then copying as
    // many bytes from the second argument as the third argument gives.
    HostUnknown().Answer(hostsim::ControllerInterface(), 12, [&posted](const hostsim::Call& call) {
        EXPECT_EQ(call.args[0].Int(), 3);
        const auto* bytes = call.args[1].As<const unsigned char>();
        posted.emplace_back(bytes, bytes + call.args[2].Int());
        return 0;
    });
    const Driver& effect = instance.effect;

    // Opening leaves a packet pending, so the first post sends it. The second post finds nothing
    // pending.
    EXPECT_EQ(effect.Call(kPostDirtyPackets), 0);
    EXPECT_EQ(posted.size(), 1u) << "a new packet goes out once";
    EXPECT_EQ(effect.Call(kPostDirtyPackets), 0);
    EXPECT_EQ(posted.size(), 1u);

    // A Gain update marks nothing, so the post sends nothing.
    EXPECT_EQ(effect.Update("Gain", 0.9), 0);
    EXPECT_EQ(effect.Call(kPostDirtyPackets), 0);
    EXPECT_EQ(posted.size(), 1u) << "a parameter without a packet posts nothing";

    // Setting the bypass to 1.0 marks its packet. The posted bytes must be exactly the four bytes
    // of the float 1.0 in memory order.
    EXPECT_EQ(effect.Update(cDefaultMasterBypassID, 1.0), 0);
    EXPECT_EQ(effect.Call(kPostDirtyPackets), 0);
    ASSERT_EQ(posted.size(), 2u);
    const float one = 1.0f;
    EXPECT_EQ(posted[1], std::vector<unsigned char>(reinterpret_cast<const unsigned char*>(&one),
                                                    reinterpret_cast<const unsigned char*>(&one) + 4));
}

TEST_F(EffectHostTest, ThePreviewNotificationSwitchesAPreviewParameter)
{
    KindParameter* preview = nullptr;
    const Instance instance = Open(StandardSpecs(), [&preview](TestEffect& effect) {
        // The preview parameter is read through mBool, which the loop also presets for each row.
        preview = new KindParameter(AAXPreviewID, Kind::Bool);
        effect.Add(preview);
    });
    // The notification type the preview rows send. The row labelled another notification uses the
    // next value up, which must be ignored.
    const AAX_CTypeID kPreview = 0x41535076u;

    struct NoteRow
    {
        const char* what;
        AAX_CTypeID type;
        std::vector<unsigned char> data; // empty: a null pointer
        uint32_t size;
        bool before;
        bool after;
    };
    // The data is read as a four-byte value, and any non-zero byte switches preview on, as 0x80 in
    // the last byte shows. Null data, or a size below four, leaves the parameter as it was.
    const std::vector<NoteRow> rows = {
        {"on", kPreview, {1, 0, 0, 0}, 4, false, true},
        {"off", kPreview, {0, 0, 0, 0}, 4, true, false},
        {"any non-zero bit", kPreview, {0, 0, 0, 0x80}, 4, false, true},
        {"another notification", 0x41535077u, {1, 0, 0, 0}, 4, false, false},
        {"no data", kPreview, {}, 4, false, false},
        {"fewer than four bytes", kPreview, {1}, 1, false, false},
    };
    for (const NoteRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Each row first presets the parameter, so the expectation shows what this notification
        // alone did.
        preview->mBool = row.before;
        EXPECT_EQ(instance.effect.Call(kNotificationReceived, row.type, row.data.empty() ? nullptr : row.data.data(), row.size),
                  0);
        EXPECT_EQ(preview->mBool, row.after);
    }
}

TEST_F(EffectHostTest, NotificationsWithoutAPreviewParameterChangeNothing)
{
    const Instance instance = Open();
    const int32_t flag = 1;
    // The call must still succeed with no preview parameter, and Gain must keep its value.
    EXPECT_EQ(instance.effect.Call(kNotificationReceived, 0x41535076u, &flag, 4u), 0);
    EXPECT_EQ(instance.effect.Normalized("Gain"), 0.5);
}

TEST_F(EffectHostTest, WithoutABypassParameterTheEmptyIdentifierIsFiltered)
{
    const Instance instance = Open({{"Gain", "Gain", 0.5f, ""}});
    HostString bypass("untouched");
    // With no bypass parameter, the answer is the empty identifier, and that empty identifier is
    // what gets filtered.
    EXPECT_EQ(instance.effect.Call(kGetMasterBypassParameter, &bypass), 0);
    EXPECT_EQ(bypass.Text(), "");
    EXPECT_EQ(instance.object->Filtered(), std::set<std::string>{""});

    // The same text is reused, so "MasterBypassID" must overwrite the "" left by the first
    // instance.
    const Instance withBypass = Open();
    EXPECT_EQ(withBypass.effect.Call(kGetMasterBypassParameter, &bypass), 0);
    EXPECT_EQ(bypass.Text(), "MasterBypassID");
    EXPECT_EQ(withBypass.object->Filtered(), std::set<std::string>{"MasterBypassID"});
}

TEST_F(EffectHostTest, AFailingEffectInitIsReturnedAndTheHostWrappersStay)
{
    const Instance instance = Open(StandardSpecs(), {}, -20011, -20011);
    // Unlike after Uninitialize, controller and transport stay set after a failed init, and no
    // identifier has been filtered.
    EXPECT_NE(instance.object->Controller(), nullptr);
    EXPECT_NE(instance.object->Transport(), nullptr);
    EXPECT_TRUE(instance.object->Filtered().empty());
}

TEST_F(EffectHostTest, AfterUninitializeNoParameterIsLeft)
{
    const Instance instance = Open();
    ASSERT_EQ(instance.effect.Call(kUninitialize), 0);

    int32_t count = kUntouched;
    // After Uninitialize the registry is empty: the count is 0, lookups fail with -20001, and the
    // double out-value keeps the sentinel.
    EXPECT_EQ(instance.effect.Call(kGetNumberOfParameters, &count), 0);
    EXPECT_EQ(count, 0);
    double value = kUntouchedDouble;
    EXPECT_EQ(instance.effect.Call(kGetParameterNormalizedValue, "Gain", &value), -20001);
    EXPECT_EQ(instance.effect.Call(kTouchParameter, "Gain"), -20001);
    EXPECT_EQ(value, kUntouchedDouble);
    EXPECT_EQ(HostUnknown().References(), 1u);
}

TEST_F(EffectHostTest, PageTableUpdatesNeedTheHostsPageTable)
{
    const Instance instance = Open();
    hostsim::HostObject& plain = host.NewObject("not a page table");
    hostsim::HostObject& table = host.NewObject("page table").Offer(hostsim::PageTableInterface());

    // An object without the page-table interface and a null object both give 0. Only an object
    // offering the interface gives -20009.
    EXPECT_EQ(instance.effect.Call(kUpdatePageTable, 1u, 2, 3, plain.Unknown()), 0);
    EXPECT_EQ(instance.effect.Call(kUpdatePageTable, 1u, 2, 3, table.Unknown()), -20009);
    EXPECT_EQ(instance.effect.Call(kUpdatePageTable, 1u, 2, 3, static_cast<IACFUnknown*>(nullptr)), 0);
    // Any reference taken while querying the table must be released again.
    EXPECT_EQ(table.References(), 1u);
}

TEST_F(EffectHostTest, ClearFieldDataZeroesExactlyTheBytesAsked)
{
    const Instance instance = Open();
    unsigned char block[8];
    std::memset(block, 0xEE, sizeof(block));
    // Six bytes from block[1] are zeroed, so block[0] and block[7] keep 0xEE and show the call
    // stayed within range.
    EXPECT_EQ(instance.effect.Call(kClearFieldData, 5, &block[1], 6u), 0);
    const unsigned char expected[8] = {0xEE, 0, 0, 0, 0, 0, 0, 0xEE};
    EXPECT_EQ(std::memcmp(block, expected, sizeof(block)), 0);
    // A null destination must fail with a non-zero result rather than write.
    EXPECT_NE(instance.effect.Call(kClearFieldData, 5, static_cast<void*>(nullptr), 6u), 0);
}

TEST_F(EffectHostTest, NullOutValuesAreRefusedWithoutACrash)
{
    const Instance instance = Open();
    const Driver& effect = instance.effect;
    const int32_t null = -20044;
    int32_t* noInt = nullptr;
    double* noDouble = nullptr;
    AAX_IString* noText = nullptr;

    // Each query with a null out-value must return -20044 instead of dereferencing it.
    EXPECT_EQ(effect.Call(kGetNumberOfParameters, noInt), null);
    EXPECT_EQ(effect.Call(kGetMasterBypassParameter, noText), null);
    EXPECT_EQ(effect.Call(kGetParameterIsAutomatable, "Gain", static_cast<AAX_CBoolean*>(nullptr)), null);
    EXPECT_EQ(effect.Call(kGetParameterNumberOfSteps, "Gain", noInt), null);
    EXPECT_EQ(effect.Call(kGetParameterName, "Gain", noText), null);
    EXPECT_EQ(effect.Call(kGetParameterNormalizedValue, "Gain", noDouble), null);
    EXPECT_EQ(effect.Call(kGetParameter, "Gain", static_cast<AAX_IParameter**>(nullptr)), null);
    EXPECT_EQ(effect.Call(kGetParameterIDFromIndex, 0, noText), null);
    EXPECT_EQ(effect.Call(kGetParameterValueString, "Gain", noText, 8), null);
    EXPECT_EQ(effect.Call(kGetNumberOfChanges, noInt), null);
    EXPECT_EQ(effect.Call(kGetNumberOfChunks, noInt), null);
    // This reserved query returns the base answer -20009 even with a null out-value.
    EXPECT_EQ(effect.Call(kReservedQueryA, 1, 2, noInt), -20009);
}
