// AAX_VPropertyMap against the simulated host: making and acquiring maps, forwarding, the
// channel-layout check, and values that are addresses.
#include <memory>

#include <gtest/gtest.h>

#include "AAX_VPropertyMap.h"
#include "WrapperTesting.h"

using namespace hostsim;

namespace
{
// Passed to every ExpectRows call in this file, so all tests share this one object at namespace
// scope.
Outs gOuts;
const int kSomething = 0;
// The address of a real constant. It is used only because it is non-null and distinct, to check
// that pointer values pass through whole.
const void* const kAddress = &kSomething;

using M = AAX_IPropertyMap;

// Turns an address into the integer slot type. This is the form in which the host should record an
// address argument, or write one back as an answer.
AAX_CPropertySlot SlotOf(const void* address)
{
    return reinterpret_cast<AAX_CPropertySlot>(address);
}

// The operations that answer a result code; the yes/no ones are tested on their own.
std::vector<Row<M>> MapRows()
{
    // Each row gives the operation's name, the host interface and position it must reach, the
    // wrapper call, the arguments the host should record, and a result code. The 0x7FFFFFFF and -1
    // rows check that values at both ends of the signed range reach the host slot unchanged.
    return {
        {"AddProperty", PropertyMapInterface, 4, [](M& m) { return m.AddProperty(AAX_EProperty(50), 0x7FFFFFFF); },
         {uint32_t(50), AAX_CPropertySlot(0x7FFFFFFF)}, -20004},
        {"AddProperty, negative value", PropertyMapInterface, 4, [](M& m) { return m.AddProperty(AAX_EProperty(11), -1); },
         {uint32_t(11), AAX_CPropertySlot(-1)}, -20004},
        {"AddPointerPropertyAlias", PropertyMapInterface, 4,
         [](M& m) { return m.AddPointerPropertyAlias(AAX_EProperty(37), kAddress); }, {uint32_t(37), SlotOf(kAddress)},
         -20004},
        {"AddPointerProperty", PropertyMapInterface, 4, [](M& m) { return m.AddPointerProperty(AAX_EProperty(36), kAddress); },
         {uint32_t(36), SlotOf(kAddress)}, -20004},
        {"RemoveProperty", PropertyMapInterface, 5, [](M& m) { return m.RemoveProperty(AAX_EProperty(54)); }, {uint32_t(54)},
         -20004},
        {"PropertyMapCall6", PropertyMapV2Interface, 6, [](M& m) { return m.PropertyMapCall6(6, -6, 66); }, {6, -6, 66},
         -20009},
    };
}

// A host map offering the given versions (and, when asked, the description host).
HostObject& HostMap(Host& host, std::vector<const HostInterface& (*)()> ifaces)
{
    // AnswerEachWithPosition makes the object answer by call position. That is why an AddProperty
    // reaching such a map at position 4 comes back as 1004 in the tests below.
    HostObject& map = host.NewObject("host map").AnswerEachWithPosition();
    for (auto iface : ifaces)
        map.Offer(iface());
    return map;
}

// What a map without host interfaces answers.
void ExpectEmptyMap(Host& host, AAX_IPropertyMap& map)
{
    // With nothing held, no row may reach the host, so the held list is empty.
    ExpectRows<M>(host, map, gOuts, MapRows(), {});

    // Sentinel values: a false answer must leave both out parameters exactly as they were, and
    // they are checked after the calls.
    AAX_CPropertyValue value = 99;
    const void* address = kAddress;
    EXPECT_FALSE(map.GetProperty(AAX_EProperty(11), &value));
    EXPECT_FALSE(map.GetPointerProperty(AAX_EProperty(36), &address));
    EXPECT_FALSE(map.PropertyMapCall7(7, 7, 7));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(address, kAddress);
    EXPECT_EQ(map.GetHostInterface(), nullptr);
    // The stem-format check runs even without host interfaces. A layout code the host would not
    // know is refused with -20039 before anything is forwarded.
    EXPECT_EQ(map.AddProperty(AAX_eProperty_InputStemFormat, 0x000D0002), -20039);
    // This covers every call above, which is why callers clear the host's calls before using this
    // helper.
    EXPECT_TRUE(host.OperationCalls().empty());
}
} // namespace

class PropertyMapTest : public HostTest
{
protected:
    // The object every test builds maps from. It offers nothing until a test adds the factory or
    // other interfaces.
    HostObject& root = host.NewObject("host");

    void DefineMapClass(std::vector<const HostInterface& (*)()> ifaces)
    {
        // The lambda captures ifaces by value because the host runs it later, when Create makes an
        // object of the class, after this method has returned.
        host.DefineClass(PropertyMapClass(), "property map", [ifaces](HostObject& made) {
            made.AnswerEachWithPosition();
            for (auto iface : ifaces)
                made.Offer(iface());
        });
    }
};

TEST_F(PropertyMapTest, CreateNeedsAHostObjectThatOffersItsFactory)
{
    // A null host and a host without a component factory both give no map at all, unlike the empty
    // maps below.
    EXPECT_EQ(AAX_VPropertyMap::Create(nullptr), nullptr);
    EXPECT_EQ(AAX_VPropertyMap::Create(root.Unknown()), nullptr);
}

TEST_F(PropertyMapTest, FactoryQueryAnsweredWithoutAFactoryGivesAnEmptyMap)
{
    // The factory query succeeds but hands back no object, so Create still returns a map, but one
    // that holds nothing.
    root.AnswerQuery(ComponentFactoryInterface().Id(), 0, false);
    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Create(root.Unknown()));
    ASSERT_NE(map, nullptr);
    // Clears the calls Create made, so the no-calls check in ExpectEmptyMap sees only the map's
    // own calls.
    host.ClearCalls();
    ExpectEmptyMap(host, *map);
}

TEST_F(PropertyMapTest, AcquiringNothingGivesAnEmptyMap)
{
    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Acquire(nullptr));
    ASSERT_NE(map, nullptr);
    ExpectEmptyMap(host, *map);
}

TEST_F(PropertyMapTest, CreatedMapForwardsToTheNewHostMap)
{
    DefineMapClass({PropertyMapInterface, PropertyMapV2Interface, PropertyMapV3Interface});
    root.OfferFactory();

    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Create(root.Unknown()));
    ASSERT_NE(map, nullptr);
    const auto made = host.ObjectsOfClass("property map");
    ASSERT_EQ(made.size(), 1u);
    // Three references, one for each version the new object offers. All are given back when the
    // map is reset below, leaving 0.
    EXPECT_EQ(made[0]->References(), 3u);
    EXPECT_EQ(root.References(), 1u) << "no reference kept to the object it was made from";
    // The wrapper exposes the newest version it holds, V3 here.
    EXPECT_EQ(map->GetHostInterface(), made[0]->Interface(PropertyMapV3Interface()));

    // The rows go only through the base and V2 interfaces, so only those two are listed as held.
    ExpectRows<M>(host, *map, gOuts, MapRows(), Held({PropertyMapInterface, PropertyMapV2Interface}));

    map.reset();
    EXPECT_EQ(made[0]->References(), 0u);
}

TEST_F(PropertyMapTest, CreateLooksForTheDescriptionHostInOrderAndStopsAtTheFirst)
{
    DefineMapClass({PropertyMapInterface, PropertyMapV2Interface, PropertyMapV3Interface});
    root.OfferFactory();

    // Collects, in call order, the names of the interfaces on which a position-0 call asked for
    // the description host's id.
    auto askedForDescriptionHost = [this] {
        std::vector<std::string> asked;
        for (const Call& call : host.Calls())
            if (call.position == 0 && call.detail == DescriptionHostInterface().Id().Text())
                asked.push_back(call.interfaceName);
        return asked;
    };

    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Create(root.Unknown()));
    // With the description host nowhere, the search asks the root's two interfaces, then the new
    // map's V2, V3 and base versions, in that order.
    EXPECT_EQ(askedForDescriptionHost(),
              (std::vector<std::string>{"IACFUnknown", "IACFComponentFactory", "AAX_IACFPropertyMap_V2",
                                        "AAX_IACFPropertyMap_V3", "AAX_IACFPropertyMap"}));

    host.ClearCalls();
    // Once the root offers it, the search stops at the first place asked. The map then keeps one
    // extra reference to the root, so the count is 2.
    root.Offer(DescriptionHostInterface());
    map.reset(AAX_VPropertyMap::Create(root.Unknown()));
    EXPECT_EQ(askedForDescriptionHost(), (std::vector<std::string>{"IACFUnknown"}));
    EXPECT_EQ(root.References(), 2u);

    host.ClearCalls();
    // With a description host the stem-format check is skipped. So the code that ExpectEmptyMap
    // sees refused with -20039 now reaches the host and answers 1004.
    EXPECT_EQ(map->AddProperty(AAX_eProperty_InputStemFormat, 0x000D0002), 1004);
}

TEST_F(PropertyMapTest, DescriptionHostOfTheNewMapCountsToo)
{
    DefineMapClass({PropertyMapInterface, PropertyMapV2Interface, DescriptionHostInterface});
    root.OfferFactory();

    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Create(root.Unknown()));
    // A description host found on the newly made map, rather than on the root, turns the check off
    // as well.
    EXPECT_EQ(map->AddProperty(AAX_eProperty_OutputStemFormat, int32_t(0xFFFE0000u)), 1004);
}

namespace
{
// One AddProperty case: the property number, the layout code, and whether a map without a
// description host lets it through.
struct LayoutCase
{
    int32_t id;
    uint32_t value;
    bool known;
};

const LayoutCase kLayouts[] = {
    {51, 0x00020002u, true},  {51, 0x000D0002u, false}, {52, 0xFF9C0000u, true},  {52, 0xFFFF0000u, true},
    {52, 0xFFFE0001u, false}, {50, 0x7FFFFFFFu, true},  {51, 0x000C0008u, true},  {51, 0x00000000u, true},
    {52, 0x80000000u, false}, {51, 0xFFFF0001u, false}, {53, 0xFFFE0000u, true},  {52, 0x7FFF0001u, false},
};
} // namespace

TEST_F(PropertyMapTest, LayoutCodesTheHostWouldNotKnowStayBehindWithoutADescriptionHost)
{
    HostObject& plain = HostMap(host, {PropertyMapInterface});
    HostObject& described = HostMap(host, {PropertyMapInterface, DescriptionHostInterface});
    // checked comes from a map with no description host, so its layout codes are checked;
    // unchecked comes from one that offers it.
    std::unique_ptr<AAX_IPropertyMap> checked(AAX_VPropertyMap::Acquire(plain.Unknown()));
    std::unique_ptr<AAX_IPropertyMap> unchecked(AAX_VPropertyMap::Acquire(described.Unknown()));

    for (const LayoutCase& c : kLayouts)
    {
        // Converts the table's unsigned code to the value type, so the same bits reach
        // AddProperty.
        const AAX_CPropertyValue value = static_cast<AAX_CPropertyValue>(c.value);
        host.ClearCalls();
        EXPECT_EQ(checked->AddProperty(AAX_EProperty(c.id), value), c.known ? 1004 : -20039) << c.id << " " << c.value;
        // A refused code must not reach the host at all: one operation call when passed, none when
        // refused.
        EXPECT_EQ(host.OperationCalls().size(), c.known ? 1u : 0u);

        EXPECT_EQ(unchecked->AddProperty(AAX_EProperty(c.id), value), 1004) << c.id << " " << c.value;

        // Forms an address with the same bits; AddPointerProperty forwards it whatever the
        // property number.
        const void* address = reinterpret_cast<const void*>(static_cast<uintptr_t>(c.value));
        EXPECT_EQ(checked->AddPointerProperty(AAX_EProperty(c.id), address), 1004) << "no check for addresses";
    }
}

TEST_F(PropertyMapTest, GetPropertyAnswersPresenceAndHandsBackTheValue)
{
    HostObject& hostMap = HostMap(host, {PropertyMapInterface});
    // Position 3 of the base interface answers 0 for every property except 11, whose value it
    // writes through the out pointer.
    hostMap.Answer(PropertyMapInterface(), 3, [](const Call& call) {
        if (call.args[0].Int() != 11)
            return 0;
        *call.args[1].As<intptr_t>() = -5;
        return 1;
    });
    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Acquire(hostMap.Unknown()));

    AAX_CPropertyValue value = 99;
    EXPECT_TRUE(map->GetProperty(AAX_EProperty(11), &value));
    EXPECT_EQ(value, -5);

    value = 99;
    // On a false answer the out value keeps its old contents.
    EXPECT_FALSE(map->GetProperty(AAX_EProperty(12), &value));
    EXPECT_EQ(value, 99);
}

TEST_F(PropertyMapTest, AddressesComeBackWhole)
{
    HostObject& hostMap = HostMap(host, {PropertyMapInterface});
    hostMap.Answer(PropertyMapInterface(), 3, [](const Call& call) {
        *call.args[1].As<intptr_t>() = SlotOf(kAddress);
        return 1;
    });
    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Acquire(hostMap.Unknown()));

    const void* address = nullptr;
    EXPECT_TRUE(map->GetPointerProperty(AAX_EProperty(36), &address));
    EXPECT_EQ(address, kAddress);
    // The host was given the caller's own out variable, not an intermediate.
    EXPECT_EQ(host.OperationCalls().back().args.at(1), Arg(&address));
}

TEST_F(PropertyMapTest, PropertyMapCall7AnswersWhetherTheHostAnsweredNonZero)
{
    HostObject& hostMap = HostMap(host, {PropertyMapInterface, PropertyMapV2Interface});
    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Acquire(hostMap.Unknown()));

    // The default answer at position 7 is non-zero, so the result is true. Once the answer is set
    // to 0 below, the wrapper reports false.
    EXPECT_TRUE(map->PropertyMapCall7(7, -7, 77));
    EXPECT_EQ(host.OperationCalls().back().args, (std::vector<Arg>{7, -7, 77}));
    hostMap.Answer(PropertyMapV2Interface(), 7, 0);
    EXPECT_FALSE(map->PropertyMapCall7(7, -7, 77));
}

TEST_F(PropertyMapTest, HostInterfaceIsTheNewestVersionHeld)
{
    const struct
    {
        const char* name;
        std::vector<const HostInterface& (*)()> offered;
        const HostInterface& (*expected)();
    } cases[] = {
        {"base and v3", {PropertyMapInterface, PropertyMapV3Interface}, PropertyMapV3Interface},
        {"base and v2", {PropertyMapInterface, PropertyMapV2Interface}, PropertyMapV2Interface},
        {"all", {PropertyMapInterface, PropertyMapV2Interface, PropertyMapV3Interface}, PropertyMapV3Interface},
        {"base", {PropertyMapInterface}, PropertyMapInterface},
    };
    for (const auto& c : cases)
    {
        HostObject& hostMap = HostMap(host, c.offered);
        std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Acquire(hostMap.Unknown()));
        // Each case uses a fresh host map. The expected count is one more than the number of
        // offered versions, for example 3 for "base and v3".
        EXPECT_EQ(map->GetHostInterface(), hostMap.Interface(c.expected())) << c.name;
        EXPECT_EQ(hostMap.References(), 1u + c.offered.size()) << c.name;
    }
}

TEST_F(PropertyMapTest, ReleasesInReverseFieldOrder)
{
    HostObject& hostMap = HostMap(host, {PropertyMapInterface, PropertyMapV2Interface, PropertyMapV3Interface, DescriptionHostInterface});
    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Acquire(hostMap.Unknown()));
    host.ClearCalls();
    map.reset();
    // Position 2 is Release in the IACFUnknown layout. The releases arrive description host first,
    // then V3, V2 and base.
    EXPECT_EQ(NamesAt(host.Calls(), 2),
              (std::vector<std::string>{"AAX_IACFDescriptionHost", "AAX_IACFPropertyMap_V3", "AAX_IACFPropertyMap_V2",
                                        "AAX_IACFPropertyMap"}));
}
