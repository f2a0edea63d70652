// AAX_CParameterRegistry: ownership, registration order, lookup by exact identifier bytes and the
// automation delegate it hands to the parameters it registers.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "AAX_CParameterRegistry.h"
#include "ParameterTesting.h"

namespace
{
// Counts its deletions by identifier, so that a test sees what the registry deleted, and how often.
std::map<std::string, int> gDeleted;

// Each deletion adds one to gDeleted under the identifier the parameter keeps. A count of 2 would
// show a double delete, and a missing key shows the registry never deleted it.
class CountedParameter : public AAX_CParameter<float>
{
public:
    explicit CountedParameter(const char* identifier)
        : AAX_CParameter<float>(identifier, AAX_CString(identifier), 0.25f, Taper(), Display(), true)
    {
    }
    // Identifier() is read in the destructor, so the key is the stored identifier. The
    // ComparesIdentifiersAsExactBytes test shows that identifier is cut to 31 characters, not the
    // full text passed in.
    ~CountedParameter() override { ++gDeleted[Identifier()]; }
};

class Registry : public AutomationTest
{
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        // gDeleted is one namespace-scope map shared by every test, so clearing it here keeps one
        // test's deletions out of the next test's counts.
        gDeleted.clear();
    }

    // The parameters go before the delegate they were given.
    void TearDown() override
    {
        registry.RemoveAllParameters();
        AutomationTest::TearDown();
    }

    // Registers a new parameter and answers it.
    AAX_IParameter* Add(const char* identifier)
    {
        // The registry takes ownership here; no test deletes what Add returns. The pointer is good
        // only until RemoveAllParameters or the registry's destructor deletes it.
        auto* parameter = new CountedParameter(identifier);
        registry.AddParameter(parameter);
        return parameter;
    }

    // This member outlives TearDown, so a test may leave parameters in it; TearDown empties it
    // before the base teardown runs.
    AAX_CParameterRegistry registry;
};

using E = AutomationEvent;
} // namespace

// Indices follow the order of AddParameter calls, so a, b and c sit at 0, 1 and 2.
TEST_F(Registry, KeepsRegistrationOrderAndFindsByIdentifier)
{
    AAX_IParameter* a = Add("a");
    AAX_IParameter* b = Add("b");
    AAX_IParameter* c = Add("c");

    EXPECT_EQ(registry.NumParameters(), 3);
    EXPECT_EQ(registry.GetParameterByIndex(0), a);
    EXPECT_EQ(registry.GetParameterByIndex(2), c);
    EXPECT_EQ(registry.GetParameterIndex("b"), 1);
    EXPECT_EQ(registry.GetParameterByID("b"), b);
}

TEST_F(Registry, AnswersNullOrMinusOneForWhatIsNotThere)
{
    Add("Gain");
    // The empty identifier is a legal key: it is registered at index 1, and the lookup below finds
    // it there.
    Add("");
    EXPECT_EQ(registry.GetParameterByIndex(-1), nullptr);
    EXPECT_EQ(registry.GetParameterByIndex(registry.NumParameters()), nullptr);
    // INT32_MIN checks a negative index far from -1, which the registry must answer with null
    // rather than read past the front of its list.
    EXPECT_EQ(registry.GetParameterByIndex(INT32_MIN), nullptr);
    EXPECT_EQ(registry.GetParameterByID(nullptr), nullptr);
    EXPECT_EQ(registry.GetParameterIndex(nullptr), -1);
    EXPECT_EQ(registry.GetParameterByID("Missing"), nullptr);
    EXPECT_EQ(registry.GetParameterIndex("Missing"), -1);
    EXPECT_EQ(registry.GetParameterIndex(""), 1);

    // A null parameter is ignored: the count stays at 2 and nothing is stored.
    registry.AddParameter(nullptr);
    EXPECT_EQ(registry.NumParameters(), 2);
}

// Identifiers are bytes: no case folding, no prefix matches, and the key is the identifier the
// parameter keeps (cut to 31 characters), not the text it was built from.
TEST_F(Registry, ComparesIdentifiersAsExactBytes)
{
    // This is 31 'p' characters followed by 9 digits, 40 in all. The parameter keeps only the 31
    // 'p's, so the 31-character key finds it at index 4 and the full 40 finds nothing.
    const std::string forty = std::string(31, 'p') + "123456789";
    AAX_IParameter* lower = Add("gain");
    AAX_IParameter* upper = Add("Gain");
    AAX_IParameter* longer = Add("gain2");
    // This identifier and the case built from it below differ only in their last byte, both above
    // 0x7F, so the check shows comparison works on raw bytes.
    AAX_IParameter* accented = Add("gai\xC3\xB1");
    AAX_IParameter* cut = Add(forty.c_str());

    const struct
    {
        std::string identifier;
        AAX_IParameter* found;
        int32_t index;
    } cases[] = {
        {"gain", lower, 0}, {"Gain", upper, 1},  {"GAIN", nullptr, -1}, {"gain2", longer, 2}, {"gai", nullptr, -1},
        {"gai\xC3\xB1", accented, 3}, {"gai\xC3\xB2", nullptr, -1}, {"gain ", nullptr, -1},
        {std::string(31, 'p'), cut, 4}, {forty, nullptr, -1},
    };
    // Each case checks both lookups, so the pointer and the index answers must agree for every
    // identifier.
    for (const auto& c : cases)
    {
        EXPECT_EQ(registry.GetParameterByID(c.identifier.c_str()), c.found) << c.identifier;
        EXPECT_EQ(registry.GetParameterIndex(c.identifier.c_str()), c.index) << c.identifier;
    }
}

TEST_F(Registry, KeepsTheFirstOfTwoParametersWithOneIdentifier)
{
    registry.SetAutomationDelegate(delegate.get());
    AAX_IParameter* first = Add("Gain");
    // This discards the "register" event of the first parameter, so the check below sees only what
    // the second add produced.
    Events();

    // This one lives on the stack and is never the registry's. Its own destructor runs when the
    // test ends, after the count checked below.
    CountedParameter second("Gain");
    // A duplicate identifier is refused: the count stays 1, the first parameter keeps the key, and
    // the second never gets the delegate.
    registry.AddParameter(&second);

    EXPECT_EQ(registry.NumParameters(), 1);
    EXPECT_EQ(registry.GetParameterByID("Gain"), first);
    EXPECT_EQ(Events(), std::vector<E>{}) << "the second is not given the delegate";

    registry.RemoveAllParameters();
    EXPECT_EQ(gDeleted["Gain"], 1) << "only the first was the registry's to delete";
}

TEST_F(Registry, HandsItsDelegateToParametersAddedAfterIt)
{
    // The delegate is handed over only when a parameter is added, so this parameter never gets it
    // even though the registry has one later.
    AAX_IParameter* before = Add("Before");
    registry.SetAutomationDelegate(delegate.get());
    AAX_IParameter* after = Add("After");
    EXPECT_EQ(Events(), (std::vector<E>{{"register", "After"}}));

    before->SetValueWithFloat(0.5f);
    after->SetValueWithFloat(0.5f);
    // With the delegate, one set becomes touch, request and release. The set on "Before" produced
    // no event at all.
    EXPECT_EQ(Events(), (std::vector<E>{{"touch", "After"}, {"request", "After", 0.5}, {"release", "After"}}));
    float value = 0;
    EXPECT_TRUE(before->GetValueAsFloat(&value));
    EXPECT_EQ(value, 0.5f) << "a parameter without the delegate stores its value itself";

    registry.SetAutomationDelegate(nullptr);
    // Added while the registry has no delegate, so at removal only "After" unregisters.
    Add("Later");
    registry.RemoveAllParameters();
    EXPECT_EQ(Events(), (std::vector<E>{{"unregister", "After"}})) << "each unregisters from the delegate it was given";
}

// Registering replaces the parameter's delegate with the registry's, here none. The change shows
// up as an unregister from the delegate it held; TearDown later deletes the parameter.
TEST_F(Registry, AParameterTakesTheRegistrysDelegateEvenWhenThatIsNone)
{
    auto* parameter = new CountedParameter("Gain");
    parameter->SetAutomationDelegate(delegate.get());
    // This drops the event caused by setting the delegate above, leaving only what AddParameter
    // causes.
    Events();

    registry.AddParameter(parameter);
    EXPECT_EQ(Events(), (std::vector<E>{{"unregister", "Gain"}}));
}

TEST_F(Registry, RemovingAllDeletesEachOnceAndFreesTheIdentifiers)
{
    registry.SetAutomationDelegate(delegate.get());
    Add("a");
    Add("b");
    registry.RemoveAllParameters();

    EXPECT_EQ(registry.NumParameters(), 0);
    EXPECT_EQ(registry.GetParameterByIndex(0), nullptr);
    EXPECT_EQ(registry.GetParameterByID("a"), nullptr);
    EXPECT_EQ(registry.GetParameterIndex("b"), -1);
    // Each identifier appears exactly once, so nothing was deleted twice or left behind.
    EXPECT_EQ(gDeleted, (std::map<std::string, int>{{"a", 1}, {"b", 1}}));

    // Re-adding a removed identifier works, so the identifier lookup was emptied along with the
    // list.
    AAX_IParameter* again = Add("a");
    EXPECT_EQ(registry.GetParameterByID("a"), again);
    EXPECT_EQ(registry.NumParameters(), 1);
}

TEST(RegistryLifetime, DestructionDeletesEveryParameter)
{
    // This test has no fixture, so nothing else clears the counts left by earlier tests.
    gDeleted.clear();
    {
        // No RemoveAllParameters is called; the registry's destructor at the end of this block
        // must delete both parameters on its own.
        AAX_CParameterRegistry registry;
        registry.AddParameter(new CountedParameter("x"));
        registry.AddParameter(new CountedParameter("y"));
    }
    EXPECT_EQ(gDeleted, (std::map<std::string, int>{{"x", 1}, {"y", 1}}));
}
