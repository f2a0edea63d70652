// AAX_CParameterValue<float> and AAX_CParameter<float>: values, names, steps, texts, delegates and
// the automation traffic a parameter sends to the simulated host.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ParameterTesting.h"
#include "hostsim/HostString.h"

namespace
{
// A NaN normalised value, used to check step conversion.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

float Value(const AAX_IParameter& parameter)
{
    // Seeded with -99 so a getter that writes nothing shows up in the value.
    float value = -99;
    EXPECT_TRUE(parameter.GetValueAsFloat(&value));
    return value;
}

// The parameter's value text as the host would read it.
std::string Text(const AAX_IParameter& parameter)
{
    AAX_CString text;
    EXPECT_TRUE(parameter.GetValueString(&text));
    return text.Get();
}
} // namespace

TEST(Parameter, ConstructionStoresTheConstrainedDefault)
{
    struct Case
    {
        float defaultValue;
        float value;
        double normalizedDefault;
    };
    // Defaults are constrained to the default taper's range of 0 to 1, so 1.5 is stored as 1 and
    // -2 as 0; under that taper the normalised and real values are equal.
    const Case cases[] = {{0.25f, 0.25f, 0.25}, {1.5f, 1.0f, 1.0}, {-2.0f, 0.0f, 0.0}, {0.0f, 0.0f, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.defaultValue);
        auto parameter = MakeParameter("Gain", c.defaultValue);
        EXPECT_EQ(Value(*parameter), c.value);
        EXPECT_EQ(parameter->GetNormalizedValue(), double(c.value));
        EXPECT_EQ(parameter->GetNormalizedDefaultValue(), c.normalizedDefault);
        EXPECT_EQ(parameter->GetNumberOfSteps(), 128u);
        EXPECT_EQ(parameter->GetType(), 1);
        EXPECT_EQ(parameter->GetOrientation(), 0);
        EXPECT_STREQ(parameter->Name().Get(), "Gain");
        EXPECT_STREQ(parameter->Identifier(), "Gain");
    }

    // The default itself stays as given: under wider bounds it is no longer cut to 1.
    auto parameter = MakeParameter("Gain", 1.5f);
    // Under the 0-to-10 taper the kept default of 1.5 normalises to 0.15, and restoring the
    // default stores 1.5.
    parameter->SetTaperDelegate(Taper(0, 10), false);
    EXPECT_DOUBLE_EQ(parameter->GetNormalizedDefaultValue(), 0.15);
    parameter->SetToDefaultValue();
    EXPECT_EQ(Value(*parameter), 1.5f);
}

TEST(Parameter, KeepsTheAutomatableFlagAndTheNameTextOfAnyString)
{
    hostsim::HostString hostName("Host name");
    // The name's text is copied from the host's string, and the last argument, false, makes the
    // parameter not automatable.
    AAX_CParameter<float> parameter("id", hostName, 0, Taper(), Display(), false);
    EXPECT_FALSE(parameter.Automatable());
    EXPECT_STREQ(parameter.Name().Get(), "Host name");
    EXPECT_TRUE(MakeParameter("id")->Automatable());

    parameter.SetName(AAX_CString("Renamed"));
    // Checked through operator!= so that comparison is exercised as well.
    EXPECT_FALSE(parameter.Name() != "Renamed");
}

TEST(Parameter, IdentifierKeepsItsFirst31Characters)
{
    const std::string forty(40, 'x');
    const std::string cut(31, 'x');
    const struct
    {
        const char* given;
        std::string kept;
    } cases[] = {{forty.c_str(), cut}, {cut.c_str(), cut}, {"Gain", "Gain"}, {"", ""}, {nullptr, ""}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kept);
        auto parameter = MakeParameter(c.given);
        EXPECT_EQ(parameter->Identifier(), c.kept);

        std::unique_ptr<AAX_IParameterValue> value(parameter->CloneValue());
        EXPECT_EQ(value->Identifier(), c.kept);
        std::unique_ptr<AAX_IParameterValue> again(value->Clone());
        EXPECT_EQ(again->Identifier(), c.kept);
        // This compares the two const char* pointers, not their text, so equal identifiers must
        // sit in separate storage.
        EXPECT_NE(again->Identifier(), value->Identifier()) << "a clone has its own identifier";
    }
}

TEST(Parameter, ValueCopiesAreSnapshots)
{
    auto parameter = MakeParameter("Gain", 0.25f);
    std::unique_ptr<AAX_IParameterValue> before(parameter->CloneValue());
    parameter->SetValueWithFloat(0.75f);

    float value = 0;
    EXPECT_TRUE(before->GetValueAsFloat(&value));
    EXPECT_EQ(value, 0.25f);
    hostsim::HostString text("untouched");
    // A float value offers no string form: the call answers false and never calls Set on the host
    // string.
    EXPECT_FALSE(before->GetValueAsString(&text));
    EXPECT_EQ(text.Sets(), 0);
}

// Only float values exist: every other typed operation answers false and writes nothing.
TEST(Parameter, OtherValueTypesAnswerFalseAndWriteNothing)
{
    auto parameter = MakeParameter("Gain", 0.25f);
    AAX_IParameter& p = *parameter;
    std::unique_ptr<AAX_IParameterValue> copy(p.CloneValue());

    bool flag = true;
    int32_t integer = 77;
    double real = 7.5;
    // The array's initialiser makes every call in order, before any answer is checked.
    const struct
    {
        const char* operation;
        bool answer;
    } answers[] = {
        {"GetValueAsBool", p.GetValueAsBool(&flag)},
        {"GetValueAsInt32", p.GetValueAsInt32(&integer)},
        {"GetValueAsDouble", p.GetValueAsDouble(&real)},
        {"value GetValueAsBool", copy->GetValueAsBool(&flag)},
        {"value GetValueAsInt32", copy->GetValueAsInt32(&integer)},
        {"value GetValueAsDouble", copy->GetValueAsDouble(&real)},
        {"GetNormalizedValueFromBool", p.GetNormalizedValueFromBool(true, &real)},
        {"GetNormalizedValueFromInt32", p.GetNormalizedValueFromInt32(1, &real)},
        {"GetNormalizedValueFromDouble", p.GetNormalizedValueFromDouble(0.5, &real)},
        {"GetBoolFromNormalizedValue", p.GetBoolFromNormalizedValue(1, &flag)},
        {"GetInt32FromNormalizedValue", p.GetInt32FromNormalizedValue(1, &integer)},
        {"GetDoubleFromNormalizedValue", p.GetDoubleFromNormalizedValue(0.5, &real)},
        {"SetValueWithBool", p.SetValueWithBool(false)},
        {"SetValueWithInt32", p.SetValueWithInt32(1)},
        {"SetValueWithDouble", p.SetValueWithDouble(0.5)},
    };
    for (const auto& a : answers)
        EXPECT_FALSE(a.answer) << a.operation;
    // The seeds true, 77 and 7.5 must survive every refused call.
    EXPECT_TRUE(flag);
    EXPECT_EQ(integer, 77);
    EXPECT_EQ(real, 7.5);
    EXPECT_EQ(Value(p), 0.25f);
}

TEST(Parameter, FloatConversionsGoThroughTheTaper)
{
    // Default 5 on a 0-to-10 taper, automatable, so real values are ten times their normalised
    // ones.
    AAX_CParameter<float> parameter("Tune", AAX_CString("Tune"), 5, Taper(0, 10), Display(), true);
    double normalized = 0;
    EXPECT_TRUE(parameter.GetNormalizedValueFromFloat(2.5f, &normalized));
    EXPECT_EQ(normalized, 0.25);
    // 20 is past the taper's top and normalises to 1.
    EXPECT_TRUE(parameter.GetNormalizedValueFromFloat(20.0f, &normalized));
    EXPECT_EQ(normalized, 1.0);

    float real = 0;
    EXPECT_TRUE(parameter.GetFloatFromNormalizedValue(0.75, &real));
    EXPECT_EQ(real, 7.5f);

    // 0.1 times 10 gives 1; with no automation delegate it is stored at once.
    parameter.SetNormalizedValue(0.1);
    EXPECT_EQ(Value(parameter), 1.0f);
    // A normalised default of 2 is constrained to 1, that is a real default of 10, which
    // SetToDefaultValue stores below.
    parameter.SetNormalizedDefaultValue(2.0);
    EXPECT_EQ(parameter.GetNormalizedDefaultValue(), 1.0);
    EXPECT_EQ(Value(parameter), 1.0f) << "a new default is not applied";
    parameter.SetToDefaultValue();
    EXPECT_EQ(Value(parameter), 10.0f);

    // Null outputs are refused rather than written through.
    EXPECT_FALSE(parameter.GetNormalizedValueFromFloat(1, nullptr));
    EXPECT_FALSE(parameter.GetFloatFromNormalizedValue(1, nullptr));
    EXPECT_FALSE(parameter.GetValueAsFloat(nullptr));
    EXPECT_FALSE(parameter.GetNormalizedValueFromString(AAX_CString("1"), nullptr));
    EXPECT_FALSE(parameter.GetValueString(nullptr));
    EXPECT_FALSE(parameter.GetValueAsString(nullptr));
}

TEST(Parameter, ShortenedNamesAnswerTheLongestThatFits)
{
    // The full name of 11 characters is what any length at or past 11 answers.
    auto parameter = MakeParameter("Level", 0, "Input Level"); // 11 characters
    EXPECT_EQ(std::string(parameter->ShortenedName(4).Get()), "Input Level") << "no shortened names yet";

    // Each stored name is chosen by how long it is: the longest that fits the asked length wins.
    parameter->AddShortenedName("InLv");
    parameter->AddShortenedName("In");
    const struct
    {
        int32_t length;
        const char* expected;
    } cases[] = {
        {1, "In"}, // every stored name is longer: the shortest wins
        {0, "In"},         {2, "In"},          {3, "In"},          {4, "InLv"},
        {10, "InLv"},      {11, "Input Level"}, {12, "Input Level"}, {-1, "Input Level"},
        {std::numeric_limits<int32_t>::min(), "Input Level"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(parameter->ShortenedName(c.length).Get(), c.expected) << c.length;

    parameter->AddShortenedName("Inpt");
    // The same length as "InLv" replaces it, and 7 fits no longer name but "Inpt".
    EXPECT_STREQ(parameter->ShortenedName(7).Get(), "Inpt") << "a name of the same length replaces the old one";

    parameter->ClearShortenedNames();
    EXPECT_STREQ(parameter->ShortenedName(2).Get(), "Input Level");
}

TEST(Parameter, StepsConvertByTheStepSize)
{
    auto parameter = MakeParameter("Mode");
    // Five steps give a step size of 1/(5-1) = 0.25.
    parameter->SetNumberOfSteps(5);

    const struct
    {
        uint32_t step;
        double normalized;
    } toNormalized[] = {{0, 0}, {1, 0.25}, {2, 0.5}, {4, 1}, {7, 1}, {0xFFFFFFFFu, 1}};
    for (const auto& c : toNormalized)
        EXPECT_EQ(parameter->GetNormalizedValueFromStep(c.step), c.normalized) << c.step;

    const struct
    {
        uint32_t steps;
        double normalized;
        uint32_t step;
    } toStep[] = {
        {5, 0.37, 1}, {5, 0.38, 2}, {5, 1.5, 4},  {5, -0.2, 0},  {5, 1e300, 4}, {5, kNaN, 0},
        {6, 0.3, 1}, // a division by the step size; a multiplication by 5 would give 2
        {2048, 1.0, 2047}, {2, 0.5, 1},
    };
    for (const auto& c : toStep)
    {
        parameter->SetNumberOfSteps(c.steps);
        EXPECT_EQ(parameter->GetStepValueFromNormalizedValue(c.normalized), c.step) << c.steps << " " << c.normalized;
    }

    parameter->SetNumberOfSteps(5);
    // Step 3 of 5 is 3 times 0.25 = 0.75.
    parameter->SetStepValue(3);
    EXPECT_EQ(Value(*parameter), 0.75f);
    EXPECT_EQ(parameter->GetStepValue(), 3u);
}

TEST(Parameter, FewerThanTwoStepsHaveOnlyStepZero)
{
    auto parameter = MakeParameter("Mode", 0.5f);
    parameter->SetNumberOfSteps(0);
    // The default count of 128 stays when 0 is asked for.
    EXPECT_EQ(parameter->GetNumberOfSteps(), 128u) << "a count of 0 is ignored";

    parameter->SetNumberOfSteps(1);
    EXPECT_EQ(parameter->GetNumberOfSteps(), 1u);
    for (uint32_t step : {0u, 1u, 5u})
        EXPECT_EQ(parameter->GetNormalizedValueFromStep(step), 0.0);
    for (double x : {0.0, 0.5, 1.0, -1.0})
        EXPECT_EQ(parameter->GetStepValueFromNormalizedValue(x), 0u);
    parameter->SetStepValue(0);
    // With a single step, step 0 normalises to 0, yet setting it leaves the stored 0.5 as it was.
    EXPECT_EQ(Value(*parameter), 0.5f);
}

TEST(Parameter, TextsGoThroughTheDisplayAndTheTaper)
{
    auto parameter = MakeParameter("Gain", 0.25f);
    // The display writes three decimals.
    EXPECT_EQ(Text(*parameter), "0.250");

    AAX_CString whole;
    // A maximum length of 2 is asked for, but GetValueString returns the whole text.
    EXPECT_TRUE(parameter->GetValueString(2, &whole));
    EXPECT_STREQ(whole.Get(), "0.250") << "the value text is not cut";

    hostsim::HostString hostText;
    EXPECT_TRUE(parameter->GetValueAsString(&hostText));
    EXPECT_EQ(hostText.Text(), "0.250");

    AAX_CString text;
    // With a maximum length of 4 the text has two decimals.
    EXPECT_TRUE(parameter->GetStringFromNormalizedValue(0.5, 4, text));
    EXPECT_STREQ(text.Get(), "0.50");
    // 1.5 is constrained to 1 before it is shown.
    EXPECT_TRUE(parameter->GetStringFromNormalizedValue(1.5, text));
    EXPECT_STREQ(text.Get(), "1.000");

    // Out of range: the normalised form is written, the answer says it was out of range.
    double normalized = -1;
    // "2" lies past the top: the answer is false while 1 is still written.
    EXPECT_FALSE(parameter->GetNormalizedValueFromString(AAX_CString("2"), &normalized));
    EXPECT_EQ(normalized, 1.0);
    // Leading space and a trailing unit are accepted around the number.
    EXPECT_TRUE(parameter->GetNormalizedValueFromString(AAX_CString(" 0.5dB"), &normalized));
    EXPECT_EQ(normalized, 0.5);
    EXPECT_EQ(Value(*parameter), 0.25f) << "reading a text changes nothing";

    // A value from text is constrained, to 1 here, and the call answers true even though "2" lies
    // out of range.
    EXPECT_TRUE(parameter->SetValueFromString(AAX_CString("2")));
    EXPECT_EQ(Value(*parameter), 1.0f);
    EXPECT_TRUE(parameter->SetValueWithString(hostsim::HostString("0.125")));
    EXPECT_EQ(Value(*parameter), 0.125f);

    // A text without a number changes nothing.
    normalized = -1;
    EXPECT_FALSE(parameter->GetNormalizedValueFromString(AAX_CString("loud"), &normalized));
    EXPECT_EQ(normalized, -1);
    EXPECT_FALSE(parameter->SetValueFromString(AAX_CString("loud")));
    // A host string whose Get answers null is refused.
    EXPECT_FALSE(parameter->SetValueWithString(hostsim::NullHostString()));
    EXPECT_EQ(Value(*parameter), 0.125f);
}

TEST(Parameter, RangeAnswersHoldForAFallingTaper)
{
    // The taper falls from 10 at normalised 0 to 0 at normalised 1.
    AAX_CParameter<float> parameter("Cut", AAX_CString("Cut"), 5, Taper(10, 0), Display(), true);
    const struct
    {
        const char* text;
        bool inRange;
        double normalized;
    } cases[] = {{"7.5", true, 0.25}, {"10", true, 0}, {"0", true, 1}, {"12", false, 0}, {"-1", false, 1}};
    for (const auto& c : cases)
    {
        double normalized = -1;
        EXPECT_EQ(parameter.GetNormalizedValueFromString(AAX_CString(c.text), &normalized), c.inRange) << c.text;
        EXPECT_EQ(normalized, c.normalized) << c.text;
    }
    AAX_CString text;
    EXPECT_TRUE(parameter.GetStringFromNormalizedValue(0.25, text));
    EXPECT_STREQ(text.Get(), "7.500");
}

TEST(Parameter, ANewTaperKeepsTheRealValueOrTheNormalisedPosition)
{
    for (bool preserve : {true, false})
    {
        SCOPED_TRACE(preserve);
        auto parameter = MakeParameter("Gain", 0.25f);
        // Keeping the value leaves 0.25 as the real value, normalised 0.025 under 0 to 10;
        // otherwise the normalised 0.25 is kept and the real value becomes 2.5.
        parameter->SetTaperDelegate(Taper(0, 10), preserve);
        EXPECT_EQ(Value(*parameter), preserve ? 0.25f : 2.5f);
        EXPECT_DOUBLE_EQ(parameter->GetNormalizedValue(), preserve ? 0.025 : 0.25);
        EXPECT_EQ(Text(*parameter), preserve ? "0.250" : "2.500");
    }
}

TEST(Parameter, WithoutAutomationAValueIsStoredAtOnce)
{
    // No automation delegate is attached, so the parameter stores values itself.
    auto parameter = MakeParameter("Gain", 0.25f);
    EXPECT_TRUE(parameter->SetValueWithFloat(0.5f));
    EXPECT_EQ(Value(*parameter), 0.5f);
    // Touch and Release have no effect without a delegate.
    parameter->Touch();
    parameter->Release();
    parameter->UpdateNormalizedValue(0.75);
    EXPECT_EQ(Value(*parameter), 0.75f);
}

using ParameterAutomation = AutomationTest;
using E = AutomationEvent;

TEST_F(ParameterAutomation, APluginChangeIsARequestThatTheHostAnswers)
{
    auto parameter = MakeParameter("Gain", 0.25f);
    // Attaching the delegate registers the parameter by its identifier; Events answers what was
    // recorded since it was last called.
    parameter->SetAutomationDelegate(delegate.get());
    EXPECT_EQ(Events(), (std::vector<E>{{"register", "Gain"}}));

    // A set from the plugin is a touch, request and release; the stored value waits for the host's
    // update.
    EXPECT_TRUE(parameter->SetValueWithFloat(0.5f));
    EXPECT_EQ(Events(), (std::vector<E>{{"touch", "Gain"}, {"request", "Gain", 0.5}, {"release", "Gain"}}));
    EXPECT_EQ(Value(*parameter), 0.25f) << "nothing is stored until the host answers";

    // The host's update stores the value and reports it back as the current value.
    parameter->UpdateNormalizedValue(0.5);
    EXPECT_EQ(Value(*parameter), 0.5f);
    EXPECT_EQ(Events(), (std::vector<E>{{"current", "Gain", 0.5}}));

    parameter->UpdateNormalizedValue(0.5);
    EXPECT_EQ(Events(), std::vector<E>{}) << "an unchanged value is not reported again";

    // The host hears back the normalised value it sent, not one recomputed from the stored float.
    parameter->UpdateNormalizedValue(0.1);
    EXPECT_EQ(Events(), (std::vector<E>{{"current", "Gain", 0.1}}));

    // The normalised 3 is constrained and requested as 1; setting step 0 is requested as
    // normalised 0.
    parameter->SetNormalizedValue(3);
    parameter->SetStepValue(0);
    EXPECT_EQ(Events(), (std::vector<E>{{"touch", "Gain"},
                                        {"request", "Gain", 1},
                                        {"release", "Gain"},
                                        {"touch", "Gain"},
                                        {"request", "Gain", 0},
                                        {"release", "Gain"}}));

    parameter->Touch();
    parameter->Release();
    EXPECT_EQ(Events(), (std::vector<E>{{"touch", "Gain"}, {"release", "Gain"}}));

    // Destroying the parameter unregisters it from its delegate.
    parameter.reset();
    EXPECT_EQ(Events(), (std::vector<E>{{"unregister", "Gain"}}));
}

TEST_F(ParameterAutomation, ATaperChangeIsReportedEvenWhenTheValueStays)
{
    auto parameter = MakeParameter("Gain", 0.25f);
    parameter->SetAutomationDelegate(delegate.get());
    // Called only to empty the record of the registration.
    Events();

    // Keeping the real value 0.25 under 0 to 10 asks the host for the new normalised position
    // 0.025.
    parameter->SetTaperDelegate(Taper(0, 10), true);
    EXPECT_EQ(Events(), (std::vector<E>{{"touch", "Gain"}, {"request", "Gain", 0.025}, {"release", "Gain"}}));

    // The update leaves the stored 0.25 as it was, yet is reported: the taper change is pending.
    parameter->UpdateNormalizedValue(0.025);
    EXPECT_EQ(Value(*parameter), 0.25f);
    EXPECT_EQ(Events(), (std::vector<E>{{"current", "Gain", 0.025}}));
    parameter->UpdateNormalizedValue(0.025);
    EXPECT_EQ(Events(), std::vector<E>{});

    // Without keeping the value, the new real value is stored and reported at once.
    parameter->SetTaperDelegate(Taper(0, 1), false);
    // 0.025 under the 0-to-1 taper is the real value 0.025, stored without a request.
    EXPECT_EQ(Value(*parameter), 0.025f);
    EXPECT_EQ(Events(), (std::vector<E>{{"current", "Gain", 0.025}}));
}

TEST_F(ParameterAutomation, ANewDisplayIsAnnouncedWithTheCurrentValue)
{
    auto parameter = MakeParameter("Gain", 0.25f);
    // A display set before any delegate is attached announces nothing.
    parameter->SetDisplayDelegate(Display());
    parameter->SetAutomationDelegate(delegate.get());
    Events();

    // With a delegate attached, a new display reports the current normalised value.
    parameter->SetDisplayDelegate(Display());
    EXPECT_EQ(Events(), (std::vector<E>{{"current", "Gain", 0.25}}));
}

TEST_F(ParameterAutomation, ChangingDelegatesMovesTheRegistration)
{
    hostsim::HostObject& other = host.NewObject("other").Offer(hostsim::AutomationDelegateInterface());
    AAX_VAutomationDelegate second(other.Unknown());
    // Drops the calls made while the second delegate was built, so only the parameter's calls are
    // checked.
    host.ClearCalls();

    auto parameter = MakeParameter("Gain");
    parameter->SetAutomationDelegate(delegate.get());
    // Setting the same delegate again still unregisters and registers once more.
    parameter->SetAutomationDelegate(delegate.get());
    parameter->SetAutomationDelegate(&second);
    parameter->SetAutomationDelegate(nullptr);

    std::vector<std::string> calls;
    for (const hostsim::Call& call : host.OperationCalls())
        calls.push_back(call.object + (call.position == 3 ? " register " : " unregister ") + call.args.at(0).Text());
    EXPECT_EQ(calls, (std::vector<std::string>{"automation register Gain", "automation unregister Gain",
                                               "automation register Gain", "automation unregister Gain",
                                               "other register Gain", "other unregister Gain"}));
    host.ClearCalls();

    // After the null delegate detached it, destroying the parameter makes no further call.
    parameter.reset();
    EXPECT_EQ(Events(), std::vector<E>{}) << "a detached parameter unregisters nothing when it goes";
}
