// The description objects against the simulated host: AAX_VCollection with its description host,
// AAX_VEffectDescriptor and AAX_VComponentDescriptor.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AAX_IFeatureInfo.h"
#include "AAX_IPropertyMap.h"
#include "AAX_Trace.h"
#include "AAX_UIDs.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VHostServices.h"
#include "WrapperTesting.h"
#include "hostsim/DescriptionInterfaces.h"

using namespace hostsim;

namespace
{
// gOuts is handed to every ExpectRows call. Its own address and the address of its tempo member
// also serve as two distinct pointer values in the row tables.
Outs gOuts;
// The name passed wherever an operation takes text. The rows list the same pointer as an expected
// argument, so the host must receive the caller's text pointer itself.
const char kText[] = "Velmora";
// kValue1 and kValue2 point at two different objects, so a row can tell which of two pointer
// arguments ended up in which position.
const int kSomething = 0;
const void* const kValue1 = &kSomething;
const void* const kValue2 = &gOuts;
// Used only as an opaque procedure pointer that the host records and compares. Nothing ever calls
// through it.
void* const kProcedure = &gOuts.tempo;
// Two meter ids for AddMeters with a count of 2. The row expects the array's address, not its
// contents, as the forwarded argument.
const AAX_CTypeID kMeterIds[] = {0x4D657472, 0x4D657473};
// Output id array with four entries, matching the capacity of 4 in the AddProcessProcs row.
AAX_CTypeID gIds[4];

// An empty procedure with the process callback signature. Only its address is compared.
void AAX_CALLBACK Process(void* const[], const void* const) {}

// Gives the function address as const void* so it compares equal to the pointer the host records
// for AddProcessProc_Native.
const void* ProcessAddress()
{
    return reinterpret_cast<const void*>(&Process);
}

// Narrows to int32_t before widening, so a code with the top bit set stays negative. For example,
// 0x80000005 becomes -2147483643 rather than 2147483653 on a 64-bit long.
long AsLong(uint32_t code)
{
    return static_cast<long>(static_cast<int32_t>(code));
}

using E = AAX_IEffectDescriptor;
using C = AAX_IComponentDescriptor;
using L = AAX_ICollection;

// Each row names an operation, the host interface and position it must reach, the wrapper call,
// the arguments the host should see, and the result expected when the call cannot reach the host.
// An answering object replies 1000 + position, so AddName at position 4 gives 1004. The last row
// goes to version 2 and expects -20009 instead of -20004.
std::vector<Row<E>> EffectRows()
{
    return {
        {"AddComponent", EffectDescriptorInterface, 3, [](E& e) { return e.AddComponent(nullptr); }, {nullptr}, -20004},
        {"AddName", EffectDescriptorInterface, 4, [](E& e) { return e.AddName(kText); }, {kText}, -20004},
        {"AddCategory", EffectDescriptorInterface, 5, [](E& e) { return e.AddCategory(0x85u); }, {uint32_t(0x85)}, -20004},
        {"EffectDescriptorCall6", EffectDescriptorInterface, 6, [](E& e) { return e.EffectDescriptorCall6(6, -6); }, {6, -6},
         -20004},
        {"AddProcPtr", EffectDescriptorInterface, 7, [](E& e) { return e.AddProcPtr(kProcedure, 1); },
         {kProcedure, uint32_t(1)}, -20004},
        {"SetProperties", EffectDescriptorInterface, 8, [](E& e) { return e.SetProperties(nullptr); }, {nullptr}, -20004},
        {"EffectDescriptorCall9", EffectDescriptorInterface, 9, [](E& e) { return e.EffectDescriptorCall9(9, -9); }, {9, -9},
         -20004},
        {"AddMeterDescription", EffectDescriptorInterface, 10,
         [](E& e) { return e.AddMeterDescription(0x4D657472, kText, nullptr); }, {uint32_t(0x4D657472), kText, nullptr},
         -20004},
        {"EffectDescriptorCall11", EffectDescriptorV2Interface, 11,
         [](E& e) { return e.EffectDescriptorCall11(1, -2, 3, -4); }, {1, -2, 3, -4}, -20009},
    };
}

// Rows are not in position order, and position 13 appears twice. The short AddPrivateData call
// must forward a third argument of 0, and the short AddDataInPort call a third argument of 1. Row
// 19 needs version 2 and row 20 needs version 3.
std::vector<Row<C>> ComponentRows()
{
    return {
        {"ComponentDescriptorCall3", ComponentDescriptorInterface, 3, [](C& c) { return c.ComponentDescriptorCall3(); }, {},
         -20004},
        {"AddAudioIn", ComponentDescriptorInterface, 5, [](C& c) { return c.AddAudioIn(0); }, {0}, -20004},
        {"AddAudioOut", ComponentDescriptorInterface, 6, [](C& c) { return c.AddAudioOut(1); }, {1}, -20004},
        {"AddAudioBufferLength", ComponentDescriptorInterface, 7, [](C& c) { return c.AddAudioBufferLength(2); }, {2},
         -20004},
        {"ComponentDescriptorCall8", ComponentDescriptorInterface, 8, [](C& c) { return c.ComponentDescriptorCall8(-8); },
         {-8}, -20004},
        {"ComponentDescriptorCall9", ComponentDescriptorInterface, 9, [](C& c) { return c.ComponentDescriptorCall9(9); },
         {9}, -20004},
        {"AddSideChainIn", ComponentDescriptorInterface, 10, [](C& c) { return c.AddSideChainIn(7); }, {7}, -20004},
        {"AddDataInPort, default mode", ComponentDescriptorInterface, 11, [](C& c) { return c.AddDataInPort(3, 4); },
         {3, uint32_t(4), 1}, -20004},
        {"AddAuxOutputStem", ComponentDescriptorInterface, 12,
         [](C& c) { return c.AddAuxOutputStem(0, 0x00010002, kText); }, {0, 0x00010002, kText}, -20004},
        {"AddPrivateData, default options", ComponentDescriptorInterface, 13, [](C& c) { return c.AddPrivateData(4, 4); },
         {4, uint32_t(4), 0}, -20004},
        {"AddPrivateData", ComponentDescriptorInterface, 13, [](C& c) { return c.AddPrivateData(6, 8, 2); },
         {6, uint32_t(8), 2}, -20004},
        {"ComponentDescriptorCall19", ComponentDescriptorV2Interface, 19,
         [](C& c) { return c.ComponentDescriptorCall19(19, -19); }, {19, -19}, -20009},
        {"ComponentDescriptorCall14", ComponentDescriptorInterface, 14,
         [](C& c) { return c.ComponentDescriptorCall14(14, -14); }, {14, -14}, -20004},
        {"AddMeters", ComponentDescriptorInterface, 18, [](C& c) { return c.AddMeters(6, kMeterIds, 2); },
         {6, kMeterIds, uint32_t(2)}, -20004},
        {"ComponentDescriptorCall15", ComponentDescriptorInterface, 15,
         [](C& c) { return c.ComponentDescriptorCall15(1, 2, -3, 4); }, {1, 2, -3, 4}, -20004},
        {"ComponentDescriptorCall4", ComponentDescriptorInterface, 4, [](C& c) { return c.ComponentDescriptorCall4(4, -4); },
         {4, -4}, -20004},
        {"AddProcessProc_Native", ComponentDescriptorInterface, 16,
         [](C& c) { return c.AddProcessProc_Native(&Process, nullptr, kValue1, kValue2, gIds); },
         {ProcessAddress(), nullptr, kValue1, kValue2, gIds}, -20004},
        {"AddTIProcessProc", ComponentDescriptorInterface, 17,
         [](C& c) { return c.AddTIProcessProc(kText, kProcedure, nullptr, kValue1, kValue2, gIds); },
         {kText, kProcedure, nullptr, kValue1, kValue2, gIds}, -20004},
        {"AddProcessProcs without a map", ComponentDescriptorV3Interface, 20,
         [](C& c) { return c.AddProcessProcs(nullptr, gIds, 4); }, {nullptr, gIds, 4}, -20004},
    };
}

// The last row lists no arguments because AddEffect with a null descriptor answers without calling
// the host. CollectionForwardsToTheHostCollection relies on it being last.
std::vector<Row<L>> CollectionRows()
{
    return {
        {"SetManufacturerName", CollectionInterface, 8, [](L& l) { return l.SetManufacturerName(kText); }, {kText}, -20004},
        {"AddPackageName", CollectionInterface, 9, [](L& l) { return l.AddPackageName(kText); }, {kText}, -20004},
        {"SetPackageVersion", CollectionInterface, 10, [](L& l) { return l.SetPackageVersion(0x10208u); },
         {uint32_t(0x10208)}, -20004},
        {"SetProperties without a map", CollectionInterface, 11, [](L& l) { return l.SetProperties(nullptr); }, {nullptr},
         -20004},
        {"AddEffect without a descriptor", CollectionInterface, 7, [](L& l) { return l.AddEffect(kText, nullptr); }, {},
         -20004},
    };
}

// Calls each interface getter and keeps the returned addresses, the form ExpectRows takes for the
// interfaces a host object holds.
std::vector<const HostInterface*> Pointers(const std::vector<const HostInterface& (*)()>& ifaces)
{
    std::vector<const HostInterface*> held;
    for (auto iface : ifaces)
        held.push_back(&iface());
    return held;
}

// A class whose objects offer ifaces and answer 1000 + position everywhere.
void DefineAnsweringClass(Host& host, const Guid& classId, const std::string& name,
                          std::vector<const HostInterface& (*)()> ifaces)
{
    // The setup captures ifaces by value because the host runs it later, each time it makes an
    // object of the class, after this function has returned.
    host.DefineClass(classId, name, [ifaces](HostObject& made) {
        // Answers are set before the interfaces are offered, so every offered interface replies
        // 1000 + position.
        made.AnswerEachWithPosition();
        for (auto iface : ifaces)
            made.Offer(iface());
    });
}
} // namespace

class DescriptorTest : public HostTest
{
protected:
    // root offers a factory, so wrappers built from it can have the host make descriptor and map
    // objects. noFactory offers none, so its wrappers fall back to answering without a host.
    HostObject& root = host.NewObject("host").OfferFactory();
    HostObject& noFactory = host.NewObject("host without factory");

    // Returns the index-th object the host made of the named class. at() throws if the host made
    // fewer.
    HostObject& Made(const std::string& className, size_t index = 0) { return *host.ObjectsOfClass(className).at(index); }
};

TEST_F(DescriptorTest, EffectDescriptorForwardsEachOperationToItsPosition)
{
    struct Case
    {
        const char* name;
        std::vector<const HostInterface& (*)()> offered;
        bool fromRoot;
    };
    // When fromRoot is false, the host object offers no factory. No descriptor object is made (0
    // objects), and every row must then miss the host.
    const Case cases[] = {
        {"both versions", {EffectDescriptorInterface, EffectDescriptorV2Interface}, true},
        {"no version 2", {EffectDescriptorInterface}, true},
        {"no host interface", {}, true},
        {"factory refused", {EffectDescriptorInterface}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case uses its own host, so Balanced checks only the references taken in that case.
        Host local;
        DefineAnsweringClass(local, EffectDescriptorClass(), "effect descriptor", c.offered);
        HostObject& object = c.fromRoot ? local.NewObject("host").OfferFactory() : local.NewObject("host");
        {
            // Scoped so the descriptor's destructor gives back its references before Balanced is
            // checked.
            AAX_VEffectDescriptor descriptor(object.Unknown());
            EXPECT_EQ(object.References(), 2u) << "one reference on the host object";
            EXPECT_EQ(local.ObjectsOfClass("effect descriptor").size(), c.fromRoot ? 1u : 0u);
            // If the factory was refused, no interface is held even though the class would have
            // offered some.
            ExpectRows<E>(local, descriptor, gOuts, EffectRows(), c.fromRoot ? Pointers(c.offered) : Held({}));
        }
        EXPECT_TRUE(local.Balanced());
    }

    // A null host object still gives a usable descriptor, and every row takes its fallback result.
    AAX_VEffectDescriptor withoutHost(nullptr);
    ExpectRows<E>(host, withoutHost, gOuts, EffectRows(), {});
}

TEST_F(DescriptorTest, EffectDescriptorHandsTheHostTheHostObjectsOfWhatItIsGiven)
{
    DescriptionHost description(host);
    AAX_VEffectDescriptor descriptor(root.Unknown());
    AAX_IComponentDescriptor* component = descriptor.NewComponentDescriptor();
    AAX_IPropertyMap* map = descriptor.NewPropertyMap();
    ASSERT_NE(map, nullptr);
    // Clears the calls made while creating the component and map, so only the three operations
    // below are recorded.
    host.ClearCalls();

    descriptor.AddComponent(component);
    descriptor.SetProperties(map);
    descriptor.AddMeterDescription(0x4D657472, kText, map);

    const auto calls = host.OperationCalls();
    ASSERT_EQ(calls.size(), 3u);
    // The host receives the component's host-side descriptor interface, not the wrapper pointer
    // that was passed in.
    EXPECT_EQ(calls[0].args[0], Arg(Made("component descriptor").Interface(ComponentDescriptorInterface())));
    EXPECT_EQ(calls[1].args[0], Arg(map->GetHostInterface()));
    // Argument 2 of AddMeterDescription is its map, which must also arrive as the map's host
    // interface.
    EXPECT_EQ(calls[2].args[2], Arg(map->GetHostInterface()));
    // The host interface handed out by the map belongs to the property-map object the host made.
    EXPECT_EQ(description.ObjectOf(map->GetHostInterface()), &Made("property map"));
}

TEST_F(DescriptorTest, EffectDescriptorOwnsWhatItMakes)
{
    DescriptionHost description(host);
    {
        AAX_VEffectDescriptor descriptor(root.Unknown());
        AAX_IComponentDescriptor* first = descriptor.NewComponentDescriptor();
        AAX_IComponentDescriptor* second = descriptor.NewComponentDescriptor();
        EXPECT_NE(first, second);
        // The component's map counts toward the three maps below, so ownership is checked across
        // both levels.
        first->NewPropertyMap();
        // Two calls give two distinct maps, so the descriptor keeps every map it makes.
        EXPECT_NE(descriptor.NewPropertyMap(), descriptor.NewPropertyMap());
        EXPECT_EQ(host.ObjectsOfClass("component descriptor").size(), 2u);
        EXPECT_EQ(host.ObjectsOfClass("property map").size(), 3u);
        // Each map is still referenced while its owner is alive, so none was released early.
        for (HostObject* made : host.ObjectsOfClass("property map"))
            EXPECT_GT(made->References(), 0u);
    }
    // Each host reference given back exactly once: a double delete would over-release.
    EXPECT_TRUE(host.Balanced());

    // Without a host: a null map is recorded and skipped, the component answers -20004.
    AAX_VEffectDescriptor withoutHost(nullptr);
    // Without a host there is no map to make, so NewPropertyMap gives null.
    EXPECT_EQ(withoutHost.NewPropertyMap(), nullptr);
    // A component wrapper is still made and held. Its rows then expect no interface to be reached.
    AAX_IComponentDescriptor* component = withoutHost.NewComponentDescriptor();
    ASSERT_NE(component, nullptr);
    ExpectRows<C>(host, *component, gOuts, ComponentRows(), {});
}

TEST_F(DescriptorTest, ComponentDescriptorForwardsEachOperationToItsPosition)
{
    struct Case
    {
        const char* name;
        std::vector<const HostInterface& (*)()> offered;
    };
    // Interfaces are dropped from the newest version down. Rows at 19 and 20 must miss when
    // version 2 or version 3 is not offered.
    const Case cases[] = {
        {"three versions", {ComponentDescriptorInterface, ComponentDescriptorV2Interface, ComponentDescriptorV3Interface}},
        {"two versions", {ComponentDescriptorInterface, ComponentDescriptorV2Interface}},
        {"base only", {ComponentDescriptorInterface}},
        {"no host interface", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Host local;
        DefineAnsweringClass(local, ComponentDescriptorClass(), "component descriptor", c.offered);
        HostObject& object = local.NewObject("host").OfferFactory();
        {
            AAX_VComponentDescriptor descriptor(object.Unknown());
            ExpectRows<C>(local, descriptor, gOuts, ComponentRows(), Pointers(c.offered));
        }
        EXPECT_TRUE(local.Balanced());
    }

    // Made from the host object without a factory, so no host component exists behind it.
    AAX_VComponentDescriptor refused(noFactory.Unknown());
    ExpectRows<C>(host, refused, gOuts, ComponentRows(), {});
    AAX_VComponentDescriptor withoutHost(nullptr);
    ExpectRows<C>(host, withoutHost, gOuts, ComponentRows(), {});

    // The wrapper fills a component's map without looking at it.
    for (AAX_IComponentDescriptor* component : {static_cast<AAX_IComponentDescriptor*>(&refused),
                                                static_cast<AAX_IComponentDescriptor*>(&withoutHost)})
    {
        // Even without a host, a wrapper map is returned. It has no host interface, and
        // AddProperty answers -20004.
        AAX_IPropertyMap* map = component->NewPropertyMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetHostInterface(), nullptr);
        EXPECT_EQ(map->AddProperty(AAX_EProperty(11), 1), -20004);
    }
}

TEST_F(DescriptorTest, AFactoryQueryAnsweredWithoutAFactoryThrowsAndGivesBackWhatWasTaken)
{
    DescriptionHost description(host);
    // Makes root answer the factory query with 0 while handing out no factory, the case named by
    // the test.
    root.AnswerQuery(ComponentFactoryInterface().Id(), 0, false);
    // Each construction sits in a lambda so its exception can be caught per case. Because the
    // constructor throws, no destructor runs, and Balanced checks what the constructor itself gave
    // back.
    const std::pair<const char*, std::function<void()>> constructions[] = {
        {"collection", [this] { AAX_VCollection made(root.Unknown()); }},
        {"effect descriptor", [this] { AAX_VEffectDescriptor made(root.Unknown()); }},
        {"component descriptor", [this] { AAX_VComponentDescriptor made(root.Unknown()); }},
    };
    for (const auto& construction : constructions)
    {
        SCOPED_TRACE(construction.first);
        try
        {
            construction.second();
            // Reached only when construction did not throw.
            ADD_FAILURE() << "no throw";
        }
        catch (long code)
        {
            // The wrappers throw a long, so the code is narrowed and widened through AsLong to
            // compare equal.
            EXPECT_EQ(code, AsLong(0x80000005u));
        }
        EXPECT_TRUE(host.Balanced());
    }
}

TEST_F(DescriptorTest, CollectionForwardsToTheHostCollection)
{
    // Only the base collection interface is offered, so the wrapper can forward only through that
    // one.
    DescriptionHost::Offers offers;
    offers.collection = {CollectionInterface};
    DescriptionHost description(host, offers);
    {
        AAX_VCollection collection(root.Unknown());
        HostObject& hostCollection = Made("collection");
        // Set after construction, so later operations answer 1000 + position. For example,
        // AddEffect at position 7 answers 1007.
        hostCollection.AnswerEachWithPosition();
        // The wrapper exposes the host collection's interface as its collection pointer.
        EXPECT_EQ(collection.GetIACFCollection(), static_cast<void*>(hostCollection.Interface(CollectionInterface())));

        // AddEffect without a descriptor is the one row that never reaches the host.
        auto rows = CollectionRows();
        // Drops the null-descriptor AddEffect row, which is checked on its own below.
        rows.pop_back();
        ExpectRows<L>(host, collection, gOuts, rows, Held({CollectionInterface}));
        host.ClearCalls();
        // Answered without any host call, so the call list stays empty.
        EXPECT_EQ(collection.AddEffect(kText, nullptr), -20004);
        EXPECT_TRUE(host.Calls().empty());

        AAX_IEffectDescriptor* effect = collection.NewDescriptor();
        AAX_IPropertyMap* map = collection.NewPropertyMap();
        ASSERT_NE(map, nullptr);
        host.ClearCalls();
        EXPECT_EQ(collection.AddEffect(kText, effect), 1007);
        EXPECT_EQ(collection.SetProperties(map), 1011);
        const auto calls = host.OperationCalls();
        ASSERT_EQ(calls.size(), 2u);
        // AddEffect hands over the name and the effect descriptor's host interface, not the
        // wrapper.
        EXPECT_EQ(calls[0].args, (std::vector<Arg>{kText, Made("effect descriptor").Interface(EffectDescriptorInterface())}));
        // SetProperties likewise forwards the map's host interface.
        EXPECT_EQ(calls[1].args, (std::vector<Arg>{map->GetHostInterface()}));
    }
    EXPECT_TRUE(host.Balanced());
}

TEST_F(DescriptorTest, CollectionWithoutAHostCollectionStillMakesDescriptors)
{
    DescriptionHost::Offers offers;
    // An empty offer list means the host's collection object offers no collection interface.
    offers.collection = {};
    DescriptionHost description(host, offers);
    // Root also offers the description host interface, so GetDescriptionHost is non-null whenever
    // a host object is given.
    root.Offer(DescriptionHostInterface());
    HostObject& refusing = host.NewObject("host refusing the factory").Offer(DescriptionHostInterface());

    struct Case
    {
        const char* name;
        IACFUnknown* hostObject;
        bool makesMaps;
    };
    // Maps are made only when a factory answers. A descriptor is made in every case, but it
    // reaches the host only when a factory is present.
    const Case cases[] = {
        {"null host object", nullptr, false},
        {"factory refused", refusing.Unknown(), false},
        {"collection class refused", root.Unknown(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AAX_VCollection collection(c.hostObject);
        EXPECT_EQ(collection.GetIACFCollection(), nullptr);
        ExpectRows<L>(host, collection, gOuts, CollectionRows(), {});
        EXPECT_EQ(collection.NewPropertyMap() != nullptr, c.makesMaps);
        EXPECT_EQ(collection.GetDescriptionHost() != nullptr, c.hostObject != nullptr);

        AAX_IEffectDescriptor* effect = collection.NewDescriptor();
        ASSERT_NE(effect, nullptr);
        // With no host collection, AddEffect answers -20004 even with a valid descriptor.
        EXPECT_EQ(collection.AddEffect(kText, effect), -20004);
        // When a factory exists, the descriptor reaches its host object, and AddName at position 4
        // answers 1004.
        EXPECT_EQ(effect->AddName(kText), c.makesMaps ? 1004 : -20004);
    }
}

TEST_F(DescriptorTest, CollectionOwnsItsDescriptorsAndMaps)
{
    DescriptionHost description(host);
    {
        AAX_VCollection collection(root.Unknown());
        AAX_IEffectDescriptor* first = collection.NewDescriptor();
        AAX_IEffectDescriptor* second = collection.NewDescriptor();
        EXPECT_NE(first, second);
        // Three maps from three different owners: a component, a descriptor and the collection
        // itself.
        first->NewComponentDescriptor()->NewPropertyMap();
        second->NewPropertyMap();
        collection.NewPropertyMap();
        EXPECT_EQ(host.ObjectsOfClass("property map").size(), 3u);
        // The collection holds exactly one reference on the host's collection object while it is
        // alive.
        EXPECT_EQ(Made("collection").References(), 1u);
    }
    EXPECT_TRUE(host.Balanced());
}

TEST_F(DescriptorTest, DescriptionHostNeedsTheHostsDescriptionInterface)
{
    // Offers only the host description interface and not the description host interface.
    HostObject& onlyDescription = host.NewObject("host description only").Offer(HostDescriptionInterface());
    {
        AAX_VCollection collection(onlyDescription.Unknown());
        // Without the description host interface, both accessors give null.
        EXPECT_EQ(collection.GetDescriptionHost(), nullptr);
        EXPECT_EQ(collection.DescriptionHost(), nullptr);
        EXPECT_EQ(collection.GetHostDescriptionInterface(),
                  static_cast<void*>(onlyDescription.Interface(HostDescriptionInterface())));
        EXPECT_EQ(onlyDescription.References(), 3u) << "the host object and its description";
    }

    HostObject& feature = host.NewObject("feature").Offer(FeatureInfoInterface());
    HostObject& withDescription = host.NewObject("describing host").Offer(DescriptionHostInterface());
    const void* handedOut = nullptr;
    int32_t answer = 0;
    // Answers position 3 by writing handedOut through the second argument and returning answer.
    // Both are captured by reference, so each case sets them before calling.
    withDescription.Answer(DescriptionHostInterface(), 3, [&](const Call& call) {
        *call.args[1].As<const void*>() = handedOut;
        return answer;
    });

    AAX_VCollection collection(withDescription.Unknown());
    const AAX_IDescriptionHost* description = collection.DescriptionHost();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(collection.GetDescriptionHost(), description);
    // The describing host offers no host description interface, so this accessor gives null.
    EXPECT_EQ(collection.GetHostDescriptionInterface(), nullptr);

    // A feature info comes back only when the host answers 0 and also hands out an object.
    const struct
    {
        const char* name;
        const void* object;
        int32_t answer;
        bool gives;
    } cases[] = {
        {"answered with a feature", feature.Unknown(), 0, true},
        {"answered without a feature", nullptr, 0, false},
        {"refused", feature.Unknown(), -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        handedOut = c.object;
        answer = c.answer;
        host.ClearCalls();
        // unique_ptr deletes each info at the end of the iteration. That returns its reference on
        // feature, which the check after the loop counts.
        std::unique_ptr<const AAX_IFeatureInfo> info(description->AcquireFeatureProperties(AAXATTR_ClientFeature_StemFormat));
        EXPECT_EQ(info != nullptr, c.gives);
        const auto calls = host.OperationCalls();
        ASSERT_FALSE(calls.empty());
        // The request reaches the host at position 3, with the feature id as the first argument.
        EXPECT_EQ(calls[0].position, 3);
        EXPECT_EQ(*calls[0].args[0].As<const Guid>(), Guid::Parse("{729DD3E6-D3DC-484C-9169-F064A012601D}"));
        if (info != nullptr)
        {
            EXPECT_TRUE(AAXIIDEquals(info->GetFeatureId(), AAXATTR_ClientFeature_StemFormat));
        }
    }
    // Every info has been deleted, so only the object's own reference remains.
    EXPECT_EQ(feature.References(), 1u);
}

namespace
{
// Trace texts expected when a map asks for a kind of procedure but lacks the property that
// supplies it.
const char kNativeMissing[] =
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_NativeProcessProc";
const char kFileMissing[] =
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIDLLFileName";
const char kTIMissing[] =
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIProcessProc";
// Stored as the file-name property (id 39) for the TI registration.
const char kDllName[] = "Velmora.dll";
// Two distinct objects whose addresses serve as native and TI procedure pointers.
const int kNativeProcedure = 0;
const int kTIProcedure = 0;

// The component class offers only versions 1 and 2, so AddProcessProcs must register procedures
// one by one through positions 16 and 17.
DescriptionHost::Offers WithoutVersion3()
{
    DescriptionHost::Offers offers;
    offers.component = {ComponentDescriptorInterface, ComponentDescriptorV2Interface};
    return offers;
}

// Stores a pointer property by numeric id, so the tables can list properties as plain numbers.
void Set(AAX_IPropertyMap& map, int id, const void* value)
{
    map.AddPointerProperty(AAX_EProperty(id), value);
}
} // namespace

// Hosts without version 3 of the component descriptor: procedures registered one by one.
class ProcessProcsTest : public DescriptorTest
{
protected:
    void SetUp() override
    {
        // Host services are made from this class and installed from root, so trace calls reach the
        // host and can be read back.
        host.DefineClass(HostServicesClass(), "host services",
                         [](HostObject& made) { made.Offer(HostServicesInterface()); });
        AAXSetHostServices(root.Unknown());
    }

    void TearDown() override
    {
        // Clears the installed host services before the base class tears down the host.
        AAXSetHostServices(nullptr);
        DescriptorTest::TearDown();
    }

    // Collects the text of every host-services call at position 4. It also checks that each trace
    // carries the same first argument.
    std::vector<std::string> Traces() const
    {
        std::vector<std::string> traces;
        for (const Call& call : host.OperationCalls())
            if (call.interfaceName == HostServicesInterface().Name() && call.position == 4)
            {
                EXPECT_EQ(call.args[0].Int(), 0x8000000);
                traces.push_back(call.args[1].Text());
            }
        return traces;
    }

    // Only calls on the base component interface are kept. Position 16 is the native registration
    // and 17 the TI one.
    std::vector<Call> CallsAt(int position) const
    {
        std::vector<Call> calls;
        for (const Call& call : host.OperationCalls())
            if (call.interfaceName == ComponentDescriptorInterface().Name() && call.position == position)
                calls.push_back(call);
        return calls;
    }

    // Built with the fixture, so every component and map made in these tests comes from a host
    // without version 3.
    DescriptionHost description{host, WithoutVersion3()};
};

TEST_F(ProcessProcsTest, RegistersTheProceduresTheMapNames)
{
    // A sentinel that shows which outIds entries AddProcessProcs left unwritten.
    const uint32_t untouched = 0xA5A5A5A5u;
    struct Case
    {
        const char* name;
        std::vector<int> ids; // set to the procedure or file name they stand for, else to 1
        int32_t capacity;
        AAX_Result result;
        std::vector<uint32_t> outIds; // first entries of outIds afterwards
        size_t native;
        size_t ti;
        std::vector<std::string> traces;
    };
    // "native and TI" with capacity 4 writes two ids and a terminating 0, leaving entry 4
    // untouched. With capacity 2, the same map needs three entries, so -20046 comes back and
    // nothing is written, yet both procedures were still registered.
    const Case cases[] = {
        {"native", {13, 36}, 4, 0, {0x50000001u, 0, untouched}, 1, 0, {}},
        {"native from the AudioSuite id", {14, 36, 37}, 2, 0, {0x50000001u, 0}, 1, 0, {}},
        {"native and TI", {13, 36, 15, 39, 40}, 4, 0, {0x50000001u, 0x50000002u, 0, untouched}, 1, 1, {}},
        {"both without room for the terminating 0", {13, 36, 15, 39, 40}, 2, -20046, {untouched, untouched}, 1, 1, {}},
        {"one without room for the terminating 0", {13, 36}, 1, -20046, {untouched}, 1, 0, {}},
        {"negative capacity", {13, 36}, -1, -20046, {untouched}, 1, 0, {}},
        {"native without its procedure", {13}, 4, 0, {0x50000001u, 0}, 1, 0, {kNativeMissing}},
        {"TI without its file and procedure", {15}, 4, 0, {0x50000001u, 0}, 0, 1, {kFileMissing, kTIMissing}},
        {"nothing wanted", {36, 39, 40}, 1, 0, {0, untouched}, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Host& h = host;
        // Each case makes one more component, and the check after the scope confirms it.
        const size_t before = host.ObjectsOfClass("component descriptor").size();
        {
            AAX_VComponentDescriptor component(root.Unknown());
            AAX_IPropertyMap* map = component.NewPropertyMap();
            ASSERT_NE(map, nullptr);
            // Ids 36, 39 and 40 get the native procedure, the file name and the TI procedure. Any
            // other id gets the non-null placeholder 1.
            for (int id : c.ids)
                Set(*map, id,
                    id == 36   ? static_cast<const void*>(&kNativeProcedure)
                    : id == 39 ? static_cast<const void*>(kDllName)
                    : id == 40 ? static_cast<const void*>(&kTIProcedure)
                               : reinterpret_cast<const void*>(intptr_t(1)));
            // Only the calls made by AddProcessProcs below are counted.
            h.ClearCalls();

            AAX_CTypeID outIds[4] = {untouched, untouched, untouched, untouched};
            EXPECT_EQ(component.AddProcessProcs(map, outIds, c.capacity), c.result);
            // Compares only as many entries as the case lists, so untouched entries beyond them
            // are not checked.
            EXPECT_EQ(std::vector<uint32_t>(outIds, outIds + c.outIds.size()), c.outIds);
            EXPECT_EQ(Traces(), c.traces);

            const auto native = CallsAt(16);
            const auto ti = CallsAt(17);
            ASSERT_EQ(native.size(), c.native);
            ASSERT_EQ(ti.size(), c.ti);
            const bool has36 = std::count(c.ids.begin(), c.ids.end(), 36) != 0;
            const bool has37 = std::count(c.ids.begin(), c.ids.end(), 37) != 0;
            if (c.native != 0)
            {
                // The native call gets the procedure or null, the map's host interface, property
                // 37's value or null, then null. The fifth argument is copied from the call
                // itself, so it always matches.
                EXPECT_EQ(native[0].args, (std::vector<Arg>{has36 ? &kNativeProcedure : nullptr, map->GetHostInterface(),
                                                            has37 ? reinterpret_cast<const void*>(intptr_t(1)) : nullptr,
                                                            nullptr, native[0].args[4]}));
            }
            if (c.ti != 0)
            {
                const bool hasTI = std::count(c.ids.begin(), c.ids.end(), 40) != 0;
                // The TI call gets file name, procedure, map, two nulls, and its own sixth
                // argument.
                EXPECT_EQ(ti[0].args, (std::vector<Arg>{hasTI ? kDllName : nullptr, hasTI ? &kTIProcedure : nullptr,
                                                        map->GetHostInterface(), nullptr, nullptr, ti[0].args[5]}));
            }
        }
        EXPECT_EQ(host.ObjectsOfClass("component descriptor").size(), before + 1);
    }
}

TEST_F(ProcessProcsTest, NativeRegistrationGetsACopyWithoutProperty54)
{
    AAX_VComponentDescriptor component(root.Unknown());
    AAX_IPropertyMap* map = component.NewPropertyMap();
    // Each property's value equals its id, so the copies below can be compared entry by entry.
    for (int id : {14, 15, 54, 11})
        map->AddProperty(AAX_EProperty(id), id);
    Set(*map, 36, &kNativeProcedure);
    Set(*map, 39, kDllName);
    Set(*map, 40, &kTIProcedure);
    host.ClearCalls();

    AAX_CTypeID outIds[3] = {};
    EXPECT_EQ(component.AddProcessProcs(map, outIds, 3), 0);

    const auto native = CallsAt(16);
    const auto ti = CallsAt(17);
    ASSERT_EQ(native.size(), 1u);
    ASSERT_EQ(ti.size(), 1u);
    // The map handed to the native registration is a separate map from the caller's.
    const void* copy = native[0].args[1].Pointer();
    EXPECT_NE(copy, map->GetHostInterface());
    PropertyTable expected = description.PropertiesOf(map->GetHostInterface());
    expected.erase(54);
    // The copy holds every property of the source except 54.
    EXPECT_EQ(description.PropertiesOf(copy), expected);
    // The caller's map still has property 54, so only the copy was changed.
    EXPECT_EQ(description.PropertiesOf(map->GetHostInterface()).count(54), 1u);
    EXPECT_EQ(ti[0].args[2], Arg(map->GetHostInterface())) << "the TI procedure gets the caller's map";
    // The caller's map and the one copy made for the native registration.
    EXPECT_EQ(host.ObjectsOfClass("property map").size(), 2u);
}

TEST_F(ProcessProcsTest, AHostRefusalStopsRegistration)
{
    AAX_VComponentDescriptor component(root.Unknown());
    // The host refuses native registration with -7.
    Made("component descriptor").Answer(ComponentDescriptorInterface(), 16, -7);
    AAX_IPropertyMap* map = component.NewPropertyMap();
    for (int id : {13, 15})
        map->AddProperty(AAX_EProperty(id), 1);
    host.ClearCalls();

    // 9 marks entries AddProcessProcs must not overwrite after a refusal.
    AAX_CTypeID outIds[3] = {9, 9, 9};
    // The refusal stops the walk: no id is written, and the TI procedure is never registered.
    EXPECT_EQ(component.AddProcessProcs(map, outIds, 3), -7);
    EXPECT_EQ(outIds[0], 9u);
    EXPECT_EQ(CallsAt(16).size(), 1u);
    EXPECT_TRUE(CallsAt(17).empty());

    // Registration comes before any room check, so even with no output array the host's refusal
    // comes back.
    EXPECT_EQ(component.ManuallyAddProcessProcs(map, nullptr, 0), -7);
    // A null map answers -20004.
    EXPECT_EQ(component.AddProcessProcs(nullptr, outIds, 3), -20004);
}

TEST_F(ProcessProcsTest, WithVersion3TheHostRegistersTheMapItself)
{
    // Default offers include version 3, so the host registers the whole map in a single call.
    DescriptionHost::Offers offers;
    // A host of its own, separate from the fixture's host, which has no version 3.
    Host local;
    DescriptionHost withVersion3(local, offers);
    HostObject& object = local.NewObject("host").OfferFactory();
    {
        AAX_VComponentDescriptor component(object.Unknown());
        AAX_IPropertyMap* map = component.NewPropertyMap();
        map->AddProperty(AAX_EProperty(13), 1);
        local.ClearCalls();
        AAX_CTypeID outIds[2] = {};
        component.AddProcessProcs(map, outIds, 2);
        const auto calls = local.OperationCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].position, 20);
        // The single call at position 20 forwards the map's host interface, the caller's outIds
        // array and its capacity.
        EXPECT_EQ(calls[0].args, (std::vector<Arg>{map->GetHostInterface(), outIds, 2}));
    }
    EXPECT_TRUE(local.Balanced());
}

TEST_F(DescriptorTest, DuplicatePropertyMapCopiesProperties10To401)
{
    DescriptionHost description(host);
    AAX_VComponentDescriptor component(root.Unknown());
    AAX_IPropertyMap* source = component.NewPropertyMap();
    // Values are the negated ids. 9 and 402 lie outside the range 10 to 401, which the copy keeps.
    for (int id : {9, 10, 11, 200, 401, 402})
        source->AddProperty(AAX_EProperty(id), -id);
    source->AddProperty(AAX_eProperty_InputStemFormat, 0x00010002);
    Set(*source, 36, &kNativeProcedure);

    // A layout the copy would refuse: the source's host map is given it directly.
    HostObject& sourceMap = *host.ObjectsOfClass("property map").at(0);
    // Calls slot 4 of the host map's table directly, bypassing the wrapper, so property 52 is
    // stored with a value the wrapper would not pass on.
    auto rawStore = [&](uint32_t id, intptr_t value) {
        using Fn = int32_t(HOSTSIM_MEMBERCALL*)(void*, uint32_t, intptr_t);
        void* face = sourceMap.Interface(PropertyMapInterface());
        reinterpret_cast<Fn>((*static_cast<Slot* const*>(face))[4])(face, id, value);
    };
    rawStore(52, intptr_t(0x000D0002));

    AAX_IPropertyMap* copy = component.DuplicatePropertyMap(source);
    ASSERT_NE(copy, nullptr);
    PropertyTable expected = description.PropertiesOf(source->GetHostInterface());
    // Ids 9 and 402 fall outside 10 to 401, and the raw-stored 52 is dropped as well. Everything
    // else, including 36 and the stem format, is copied.
    expected.erase(9);
    expected.erase(402);
    expected.erase(52);
    PropertyTable copied = description.PropertiesOf(copy->GetHostInterface());
    EXPECT_EQ(copied, expected);

    // A null source or a host-less component gives no copy.
    EXPECT_EQ(component.DuplicatePropertyMap(nullptr), nullptr);
    AAX_VComponentDescriptor withoutHost(nullptr);
    EXPECT_EQ(withoutHost.DuplicatePropertyMap(source), nullptr);
}
