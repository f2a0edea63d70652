// The effect GUI base and the view-container wrapper, driven by the simulated host through the GUI's
// table of operations.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_CEffectGUI.h"
#include "AAX_IString.h"
#include "AAX_VViewContainer.h"
#include "BareGUI.h"
#include "EffectTesting.h"
#include "WrapperTesting.h"
#include "hostsim/EffectGUIDriver.h"

using namespace hostsim;

namespace
{
// The id under which the GUI answers with its outer unknown.
const Guid kUnknownId = Guid::Parse("{00000000-0000-0000-C000-000000000046}");
// The id the host first queries a new GUI with; it answers with the very pointer it was asked
// through.
const Guid kGuiId = Guid::Parse("{964E323D-424C-5E1A-2227-282423222E1E}");
// The id the GUI queries the host with for the effect's parameters; the GUI itself refuses it.
const Guid kParametersId = Guid::Parse("{964E333D-334C-533F-C2C7-3834C3C23E3E}");

using Log = std::vector<std::string>;

// A view class shaped like JUCE's: it builds its contents once, looks at the container's native
// window when attached, and notes every announcement.
class RecordingGUI : public AAX_CEffectGUI
{
public:
    // The log is held by reference and written to by the destructor, so every test keeps its log
    // alive past the final Release.
    explicit RecordingGUI(Log& log) : mLog(log) {}
    ~RecordingGUI() override { mLog.push_back("destroyed"); }

    AAX_Result ParameterUpdated(AAX_CParamID parameterID) override
    {
        // A null id is logged as "(null)" rather than being turned into a string.
        mLog.push_back(std::string("ParameterUpdated ") + (parameterID != nullptr ? parameterID : "(null)"));
        return AAX_SUCCESS;
    }

    // As JUCE's class replaces them (its signatures).
    AAX_Result GetViewSize(AAX_Point* viewSize) const override
    {
        *viewSize = {240.0f, 320.0f};
        return AAX_SUCCESS;
    }

    AAX_Result SetControlHighlightInfo(AAX_CParamID parameterID, AAX_CBoolean isHighlighted,
                                       AAX_EHighlightColor colour) override
    {
        // The colour enumerator is logged as its numeric value, so yellow appears as 3 in the
        // expected log.
        mLog.push_back("Highlight " + std::string(parameterID) + " " + std::to_string(isHighlighted) + " " +
                       std::to_string(colour));
        return AAX_SUCCESS;
    }

protected:
    void CreateViewContents() override { mLog.push_back("CreateViewContents"); }
    void CreateViewContainer() override
    {
        // Records whether the base has already stored the container's type and native window when
        // this hook runs.
        mLog.push_back("CreateViewContainer type " + std::to_string(GetViewContainerType()) +
                       (GetViewContainerPtr() != nullptr ? " with window" : " without window"));
    }
    void DeleteViewContainer() override { mLog.push_back("DeleteViewContainer"); }

private:
    Log& mLog;
};

// One object and one reference count: the GUI must convert to each of its bases unambiguously.
static_assert(std::is_convertible_v<RecordingGUI*, AAX_IEffectGUI*>);
static_assert(std::is_convertible_v<RecordingGUI*, CACFUnknown*>);
static_assert(std::is_convertible_v<RecordingGUI*, AAX_IACFEffectGUI*>);

// The host's effect-parameters stand-in lists ids; an entry of failing answers that index with
// -20001.
void ListParameters(HostObject& object, std::vector<std::string> ids, int32_t count, int32_t countAnswer = 0,
                    int failing = -1)
{
    // Position 6 is the parameter count: it writes count even when it answers with the countAnswer
    // failure.
    object.Answer(EffectParametersInterface(), 6, [count, countAnswer](const Call& call) {
        *call.args[0].As<int32_t>() = count;
        return countAnswer;
    });
    // Position 18 returns the id at an index into the host string; indices out of range are
    // refused like the failing one.
    object.Answer(EffectParametersInterface(), 18, [ids, failing](const Call& call) {
        const int64_t index = call.args[0].Int();
        if (index == failing || index < 0 || size_t(index) >= ids.size())
            return int32_t(AAX_ERROR_INVALID_PARAMETER_ID);
        call.args[1].As<AAX_IString>()->Set(ids[size_t(index)].c_str());
        return int32_t(AAX_SUCCESS);
    });
}

// Indices the GUI asked the effect for, in order.
std::vector<int64_t> AskedIndices(const std::vector<Call>& calls)
{
    // Keeps only the id-by-index calls on the parameters interface, taking the index each one
    // asked for.
    std::vector<int64_t> indices;
    for (const Call& call : calls)
        if (call.interfaceName == EffectParametersInterface().Name() && call.position == 18)
            indices.push_back(call.args[0].Int());
    return indices;
}

// Ids the library asked object for, in order.
std::vector<std::string> QueriesTo(const std::vector<Call>& calls, const std::string& object)
{
    // Position 0 is the query call; its detail holds the id text that was asked for.
    std::vector<std::string> ids;
    for (const Call& call : calls)
        if (call.object == object && call.position == 0)
            ids.push_back(call.detail);
    return ids;
}

class EffectGUITest : public HostTest
{
protected:
    // What JUCE's creation procedure does, then the host's first query.
    EffectGUIInterface Create(AAX_CEffectGUI* made)
    {
        // The pointer is converted to the GUI interface type first, the way a creation procedure
        // hands it out, so the query runs through that base.
        AAX_IEffectGUI* const created = made;
        void* answered = nullptr;
        EXPECT_EQ(EffectGUIInterface(created).QueryInterface(&kGuiId, &answered), 0);
        // The query must answer the same pointer it was called through, not another base's
        // address.
        EXPECT_EQ(answered, static_cast<void*>(created));
        return EffectGUIInterface(answered);
    }

    HostObject& HostWithEffect()
    {
        // Offers the controller, both transports and the parameters, but not the newer controller
        // versions, the page table or the factory, which the GUI still asks for.
        return host.NewObject("host")
            .Offer(ControllerInterface())
            .Offer(TransportInterface())
            .Offer(TransportV2Interface())
            .Offer(EffectParametersInterface());
    }

    HostObject& Container()
    {
        HostObject& container =
            host.NewObject("view container").Offer(ViewContainerInterface()).Offer(ViewContainerV2Interface());
        // Position 3 answers the container type, 3 in the logs; position 4 answers the native
        // window pointer that the GUI then reports.
        container.Answer(ViewContainerInterface(), 3, int32_t(AAX_eViewContainer_Type_HWND));
        container.Answer(ViewContainerInterface(), 4, 0x5000);
        return container;
    }

    // The live object count before the test, so each test can show that its GUI is destroyed and
    // nothing leaks.
    const uint32_t liveBefore = CACFUnknown::GetActiveObjectCount();
};
} // namespace

TEST_F(EffectGUITest, HostDrivesTheGuiFromCreationToRelease)
{
    Log log;
    auto* made = new RecordingGUI(log);
    EffectGUIInterface gui = Create(made);
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore + 1);

    HostObject& hostObject = HostWithEffect();
    ListParameters(hostObject, {"Gain", "Gate", "MasterBypassID"}, 3);
    HostObject& container = Container();

    EXPECT_EQ(gui.Initialize(hostObject.Unknown()), 0);
    // Initialize builds the view contents only; no container exists yet, so nothing is announced.
    EXPECT_EQ(log, (Log{"CreateViewContents"}));
    // Controller, then the effect, then the transport.
    EXPECT_EQ(QueriesTo(host.Calls(), "host"),
              (std::vector<std::string>{ControllerInterface().Id().Text(), ControllerV2Interface().Id().Text(),
                                        ControllerV3Interface().Id().Text(),
                                        PageTableControllerInterface().Id().Text(),
                                        PageTableControllerV2Interface().Id().Text(),
                                        ComponentFactoryInterface().Id().Text(), kParametersId.Text(),
                                        TransportInterface().Id().Text(), TransportV2Interface().Id().Text()}));
    // The GUI keeps the host's parameters interface itself, compared after casting both sides to
    // plain pointers.
    EXPECT_EQ(static_cast<void*>(static_cast<AAX_IACFEffectParameters_V4*>(made->GetEffectParameters())),
              static_cast<void*>(hostObject.Interface(EffectParametersInterface())));
    EXPECT_EQ(made->GetViewContainer(), nullptr);

    host.ClearCalls();
    log.clear();
    EXPECT_EQ(gui.SetViewContainer(container.Unknown()), 0);
    // Setting the container first runs the creation hook, with type and window already stored,
    // then announces each listed id in index order.
    EXPECT_EQ(log, (Log{"CreateViewContainer type 3 with window", "ParameterUpdated Gain", "ParameterUpdated Gate",
                        "ParameterUpdated MasterBypassID"}));
    EXPECT_EQ(AskedIndices(host.Calls()), (std::vector<int64_t>{0, 1, 2}));
    // The container gains two references, one for each of its two interfaces.
    EXPECT_EQ(container.References(), container.Baseline() + 2);
    ASSERT_NE(made->GetViewContainer(), nullptr);
    EXPECT_EQ(made->GetViewContainerPtr(), reinterpret_cast<void*>(0x5000));
    EXPECT_EQ(made->GetViewContainerType(), 3);

    log.clear();
    EXPECT_EQ(gui.SetViewContainer(nullptr), 0);
    // Clearing the container runs the delete hook, then resets the stored container, window and
    // type, and releases both references.
    EXPECT_EQ(log, (Log{"DeleteViewContainer"}));
    EXPECT_EQ(made->GetViewContainer(), nullptr);
    EXPECT_EQ(made->GetViewContainerPtr(), nullptr);
    EXPECT_EQ(made->GetViewContainerType(), 0);
    EXPECT_EQ(container.References(), container.Baseline());

    log.clear();
    EXPECT_EQ(gui.Uninitialize(), 0);
    // Uninitialize runs no hook, drops the effect parameters and gives back every host reference.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(made->GetEffectParameters(), nullptr);
    EXPECT_EQ(hostObject.References(), hostObject.Baseline());

    EXPECT_EQ(gui.Release(), 0u);
    EXPECT_EQ(log, (Log{"destroyed"}));
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore);
}

TEST_F(EffectGUITest, HostPositionsReachTheViewClassReplacements)
{
    Log log;
    EffectGUIInterface gui = Create(new RecordingGUI(log));

    AAX_Point size{};
    EXPECT_EQ(gui.GetViewSize(&size), 0);
    // The view replaces the size with {240, 320}, which fills vert first and horz second.
    EXPECT_EQ(size.vert, 240.0f);
    EXPECT_EQ(size.horz, 320.0f);

    EXPECT_EQ(gui.SetControlHighlightInfo("Gate", 1, AAX_eHighlightColor_Yellow), 0);
    EXPECT_EQ(gui.ParameterUpdated("Gain"), 0);
    EXPECT_EQ(log, (Log{"Highlight Gate 1 3", "ParameterUpdated Gain"}));
    EXPECT_EQ(gui.Release(), 0u);
}

TEST_F(EffectGUITest, InitializeWithoutAHostObjectAnswersNotInitializedAndBuildsNothing)
{
    Log log;
    auto* made = new RecordingGUI(log);
    EffectGUIInterface gui = Create(made);
    HostObject& container = Container();

    // Without a host object the GUI refuses to initialize and does not build its contents.
    EXPECT_EQ(gui.Initialize(nullptr), AAX_ERROR_NOT_INITIALIZED);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(made->GetEffectParameters(), nullptr);

    // Still safe to use: a container can be set and cleared, and nothing is announced.
    EXPECT_EQ(gui.SetViewContainer(container.Unknown()), 0);
    EXPECT_EQ(gui.SetViewContainer(nullptr), 0);
    // The container hooks still run, but without effect parameters no parameter is announced.
    EXPECT_EQ(log, (Log{"CreateViewContainer type 3 with window", "DeleteViewContainer"}));
    EXPECT_EQ(gui.Uninitialize(), 0);
    EXPECT_EQ(gui.Release(), 0u);
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore);
}

namespace
{
struct Announcement
{
    // Name of the generated test case.
    const char* name;
    // Whether the host offers the parameters interface at all; its answers are registered either
    // way.
    bool offersEffect;
    int32_t count;
    int32_t countAnswer;
    // The index whose id request fails, or -1 for none.
    int failing;
    Log announced;
    std::vector<int64_t> asked;
};

// A refused or negative count asks for no index; a failing index is still asked, only its
// announcement is skipped; a host without the effect is never asked.
const Announcement kAnnouncements[] = {
    {"EveryParameterInIndexOrder", true, 3, 0, -1,
     {"ParameterUpdated Gain", "ParameterUpdated Gate", "ParameterUpdated MasterBypassID"}, {0, 1, 2}},
    {"NoParameters", true, 0, 0, -1, {}, {}},
    {"CountRefused", true, 3, AAX_ERROR_NULL_OBJECT, -1, {}, {}},
    {"NegativeCount", true, -2, 0, -1, {}, {}},
    {"IndexWithoutIdIsSkipped", true, 3, 0, 1, {"ParameterUpdated Gain", "ParameterUpdated MasterBypassID"}, {0, 1, 2}},
    {"HostWithoutEffect", false, 3, 0, -1, {}, {}},
};
} // namespace

class ParameterAnnouncement : public EffectGUITest, public ::testing::WithParamInterface<Announcement>
{
};

TEST_P(ParameterAnnouncement, FollowsWhatTheEffectAnswers)
{
    const Announcement& c = GetParam();
    Log log;
    auto* made = new RecordingGUI(log);
    EffectGUIInterface gui = Create(made);

    // The host offers only the controller, plus the parameters when the row says so.
    HostObject& hostObject = host.NewObject("host").Offer(ControllerInterface());
    if (c.offersEffect)
        hostObject.Offer(EffectParametersInterface());
    ListParameters(hostObject, {"Gain", "Gate", "MasterBypassID"}, c.count, c.countAnswer, c.failing);

    ASSERT_EQ(gui.Initialize(hostObject.Unknown()), 0);
    EXPECT_EQ(made->GetEffectParameters() != nullptr, c.offersEffect);
    host.ClearCalls();
    log.clear();

    EXPECT_EQ(gui.SetViewContainer(Container().Unknown()), 0);
    Log expected{"CreateViewContainer type 3 with window"};
    expected.insert(expected.end(), c.announced.begin(), c.announced.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(AskedIndices(host.Calls()), c.asked);

    EXPECT_EQ(gui.Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Effects, ParameterAnnouncement, ::testing::ValuesIn(kAnnouncements),
                         [](const ::testing::TestParamInfo<Announcement>& info) { return info.param.name; });

// The host hands the GUI the instance's own effect object, as JUCE's class expects: it finds its
// processor by dynamic_cast, every parameter the effect registered is announced, and the effect stays
// alive exactly as long as someone holds it.
TEST_F(EffectGUITest, ReachesTheInstancesOwnEffectObject)
{
    // A real effect with the standard specs Gain, Tune and the master bypass, so the announcements
    // below come from what it registered.
    auto* effect = new effecttest::TestEffect(effecttest::StandardSpecs(), {});
    void* effectInterface = nullptr;
    ASSERT_EQ(LibraryInterface(static_cast<AAX_CEffectParameters*>(effect)).QueryInterface(&kParametersId, &effectInterface),
              0);
    const effecttest::Driver effectHeld(effectInterface);

    // The host answers the parameters id with the effect's own interface pointer, so the GUI
    // reaches the very object the instance uses.
    HostObject& hostObject = host.NewObject("host")
                                 .Offer(ControllerInterface())
                                 .Offer(AutomationDelegateInterface())
                                 .Offer(TransportInterface())
                                 .HandOut(kParametersId, effectInterface);
    // The effect is initialized with the host before the GUI, as an instance would be.
    ASSERT_EQ(effectHeld.Call(effecttest::kInitialize, hostObject.Unknown()), 0);

    Log log;
    auto* made = new RecordingGUI(log);
    EffectGUIInterface gui = Create(made);

    ASSERT_EQ(gui.Initialize(hostObject.Unknown()), 0);
    EXPECT_EQ(dynamic_cast<effecttest::TestEffect*>(made->GetEffectParameters()), effect);
    EXPECT_EQ(effectHeld.Unknown().AddRef(), 3u) << "the GUI holds one reference of its own";
    // Undoes the probing AddRef above.
    effectHeld.Unknown().Release();

    log.clear();
    ASSERT_EQ(gui.SetViewContainer(Container().Unknown()), 0);
    EXPECT_EQ(log, (Log{"CreateViewContainer type 3 with window", "ParameterUpdated Gain", "ParameterUpdated Tune",
                        "ParameterUpdated MasterBypassID"}));

    // Released without Uninitialize or clearing the container: the GUI gives everything back.
    EXPECT_EQ(gui.Release(), 0u);
    // The GUI is gone, but the effect stays alive while the driver still holds its reference.
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore + 1);
    EXPECT_EQ(effectHeld.Call(effecttest::kUninitialize), 0);
    // The driver's reference was the last one, so this destroys the effect.
    EXPECT_EQ(effectHeld.Unknown().Release(), 0u);
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore);
}

TEST_F(EffectGUITest, InitializingTwiceKeepsOnlyTheLatestHostServices)
{
    EffectGUIInterface gui = Create(new BareGUI);
    HostObject& first = HostWithEffect();
    HostObject& second = host.NewObject("second host").Offer(ControllerInterface()).Offer(EffectParametersInterface());

    ASSERT_EQ(gui.Initialize(first.Unknown()), 0);
    // The second Initialize drops every reference the first host got and takes new ones on the
    // second.
    ASSERT_EQ(gui.Initialize(second.Unknown()), 0);
    EXPECT_EQ(first.References(), first.Baseline());
    EXPECT_GT(second.References(), second.Baseline());

    EXPECT_EQ(gui.Release(), 0u);
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore);
}

TEST_F(EffectGUITest, InterfacePointerIsTheGuiAndCountsOnce)
{
    auto* made = new BareGUI;
    EffectGUIInterface gui = Create(made);
    // The interface pointer handed out is the GUI's ACF interface base of the same object.
    EXPECT_EQ(gui.Pointer(), static_cast<void*>(static_cast<AAX_IACFEffectGUI*>(made)));

    void* unknown = nullptr;
    ASSERT_EQ(gui.QueryInterface(&kUnknownId, &unknown), 0);
    EXPECT_EQ(unknown, static_cast<void*>(made->GetOuterUnknown()));
    // Counts from the outer unknown and from the GUI interface run on one counter: 1 from
    // creation, 2 after the query, 3 after this AddRef, then 4 through the GUI.
    EXPECT_EQ(LibraryInterface(unknown).AddRef(), 3u);
    EXPECT_EQ(gui.AddRef(), 4u);

    void* parameters = reinterpret_cast<void*>(0x1);
    // The GUI does not answer the parameters id and writes null over the seeded out pointer.
    EXPECT_EQ(gui.QueryInterface(&kParametersId, &parameters), int32_t(0x80000004u));
    EXPECT_EQ(parameters, nullptr);

    EXPECT_EQ(gui.Release(), 3u);
    EXPECT_EQ(gui.Release(), 2u);
    // Releasing through the outer unknown lowers the same shared counter.
    EXPECT_EQ(LibraryInterface(unknown).Release(), 1u);
    EXPECT_EQ(gui.Release(), 0u);
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore);
}

namespace
{
struct BaseAnswer
{
    const char* operation;
    std::function<int32_t(const EffectGUIInterface&, AAX_Point*)> call;
    int32_t answer;
};
} // namespace

// What the base answers where JUCE's class does not replace it; none of them touches the host.
TEST_F(EffectGUITest, BaseOperationsAnswerFixedValues)
{
    // Every base operation answers success except the third optional host call, which answers the
    // null-object error.
    const std::vector<BaseAnswer> rows = {
        {"NotificationReceived", [](auto& g, AAX_Point*) { return g.NotificationReceived(0x41535076, "x", 1); }, 0},
        {"GetViewSize", [](auto& g, AAX_Point* size) { return g.GetViewSize(size); }, 0},
        {"OptionalHostCall1", [](auto& g, AAX_Point*) { return g.OptionalHostCall1(8); }, 0},
        {"OptionalHostCall2", [](auto& g, AAX_Point*) { return g.OptionalHostCall2(); }, 0},
        {"ParameterUpdated", [](auto& g, AAX_Point*) { return g.ParameterUpdated("Gain"); }, 0},
        {"OptionalHostCall3", [](auto& g, AAX_Point*) { return g.OptionalHostCall3(1, 2); }, AAX_ERROR_NULL_OBJECT},
        {"SetControlHighlightInfo",
         [](auto& g, AAX_Point*) { return g.SetControlHighlightInfo("Gain", 1, AAX_eHighlightColor_Green); }, 0},
    };

    HostObject& hostObject = HostWithEffect();
    EffectGUIInterface gui = Create(new BareGUI);
    ASSERT_EQ(gui.Initialize(hostObject.Unknown()), 0);

    for (const BaseAnswer& row : rows)
    {
        SCOPED_TRACE(row.operation);
        host.ClearCalls();
        // Seeded with values no view would report, so the checks below show the base size query
        // leaves the point untouched.
        AAX_Point size{-1.5f, -2.5f};
        EXPECT_EQ(row.call(gui, &size), row.answer);
        EXPECT_EQ(size.vert, -1.5f);
        EXPECT_EQ(size.horz, -2.5f);
        // None of these base answers issues any call to the host.
        EXPECT_TRUE(host.Calls().empty());
    }
    EXPECT_EQ(gui.Release(), 0u);
}

namespace
{
// Out storage shared by the rows' calls; each row lists the member it writes, so the expected
// arguments can point into it.
Outs gOuts;
const char kGain[] = "Gain";

using V = AAX_IViewContainer;

// Each row gives the operation, its interface and position, a call through the wrapper, the
// arguments the host should receive, and the answer expected when that interface is not offered.
std::vector<Row<V>> ViewContainerRows(Outs& o)
{
    return {
        {"GetType", ViewContainerInterface, 3, [](V& v) { return v.GetType(); }, {}, 0},
        {"GetModifiers", ViewContainerInterface, 5, [&o](V& v) { return v.GetModifiers(&o.modifiers); }, {&o.modifiers},
         AAX_ERROR_UNIMPLEMENTED},
        {"SetViewSize", ViewContainerInterface, 6, [&o](V& v) { return v.SetViewSize(o.size); }, {&o.size}, AAX_SUCCESS},
        {"HandleParameterMouseDown", ViewContainerInterface, 7, [](V& v) { return v.HandleParameterMouseDown(kGain, 5u); },
         {kGain, 5u}, AAX_ERROR_UNIMPLEMENTED},
        {"HandleParameterMouseDrag", ViewContainerInterface, 8, [](V& v) { return v.HandleParameterMouseDrag(kGain, 6u); },
         {kGain, 6u}, AAX_ERROR_UNIMPLEMENTED},
        {"HandleParameterMouseUp", ViewContainerInterface, 9, [](V& v) { return v.HandleParameterMouseUp(kGain, 7u); },
         {kGain, 7u}, AAX_ERROR_UNIMPLEMENTED},
        {"ExtendedOperation1", ViewContainerV2Interface, 10, [](V& v) { return v.ExtendedOperation1(1, -2, 3); },
         {1, -2, 3}, AAX_ERROR_UNIMPLEMENTED},
        {"ExtendedOperation2", ViewContainerV2Interface, 11, [](V& v) { return v.ExtendedOperation2(4, -5, 6); },
         {4, -5, 6}, AAX_ERROR_UNIMPLEMENTED},
        {"ExtendedOperation3", ViewContainerV2Interface, 12, [](V& v) { return v.ExtendedOperation3(7, -8, 9); },
         {7, -8, 9}, AAX_ERROR_UNIMPLEMENTED},
    };
}

struct ContainerHost
{
    const char* name;
    bool nullObject;
    // Interfaces the container object offers, each named by the function returning its
    // description.
    std::vector<const HostInterface& (*)()> ifaces;
};

// A null container, an object offering nothing, the base interface alone, and the base with
// version 2.
const ContainerHost kContainerHosts[] = {
    {"NullContainer", true, {}},
    {"Nothing", false, {}},
    {"BaseOnly", false, {ViewContainerInterface}},
    {"BaseAndV2", false, {ViewContainerInterface, ViewContainerV2Interface}},
};
} // namespace

class ViewContainerOffering : public HostTest, public ::testing::WithParamInterface<ContainerHost>
{
};

// Never -20004: a missing interface answers -20009, type 0, no window, and success for a size request.
TEST_P(ViewContainerOffering, ForwardsWhatTheHostOffersAndAnswersItsOwnValuesOtherwise)
{
    // Each position the object answers returns 1000 plus that position, so the answer shows which
    // position was reached.
    HostObject& object = host.NewObject("view container").AnswerEachWithPosition();
    std::vector<const HostInterface*> held;
    for (auto iface : GetParam().ifaces)
    {
        object.Offer(iface());
        held.push_back(&iface());
    }

    // The wrapper is given null for the null-container host and the object otherwise.
    AAX_VViewContainer container(GetParam().nullObject ? nullptr : object.Unknown());
    ExpectRows<V>(host, container, gOuts, ViewContainerRows(gOuts), held);

    host.ClearCalls();
    const bool hasBase = !held.empty();
    // Position 4 answers 1004 only when the base interface is offered; otherwise the wrapper
    // answers null without calling the host.
    EXPECT_EQ(container.GetPtr(), hasBase ? reinterpret_cast<void*>(1004) : nullptr);
    EXPECT_EQ(host.Calls().size(), hasBase ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Hosts, ViewContainerOffering, ::testing::ValuesIn(kContainerHosts),
                         [](const ::testing::TestParamInfo<ContainerHost>& info) { return info.param.name; });

TEST_F(HostTest, ViewContainerReleasesVersion2BeforeTheBase)
{
    HostObject& object = host.NewObject("view container").Offer(ViewContainerInterface()).Offer(ViewContainerV2Interface());
    auto container = std::make_unique<AAX_VViewContainer>(object.Unknown());
    // Construction queries the base interface first, then version 2.
    EXPECT_EQ(NamesAt(host.Calls(), 0), (std::vector<std::string>{ViewContainerInterface().Id().Text(),
                                                                  ViewContainerV2Interface().Id().Text()}));
    // The object's own reference plus one for each interface the wrapper holds.
    EXPECT_EQ(object.References(), 3u);

    host.ClearCalls();
    container.reset();
    // Position 2 is the release call: version 2 is released before the base.
    EXPECT_EQ(NamesAt(host.Calls(), 2),
              (std::vector<std::string>{"AAX_IACFViewContainer_V2", "AAX_IACFViewContainer"}));
}

TEST_F(HostTest, ViewContainerHandsTheSizeAndModifiersThrough)
{
    HostObject& object = host.NewObject("view container").Offer(ViewContainerInterface());
    AAX_Point asked{};
    object.Answer(ViewContainerInterface(), 5, [](const Call& call) {
        *call.args[0].As<uint32_t>() = 0x12u;
        return 0;
    });
    object.Answer(ViewContainerInterface(), 6, [&asked](const Call& call) {
        asked = *call.args[0].As<AAX_Point>();
        // Position 6 records the point it was given and refuses with -1.
        return -1;
    });

    AAX_VViewContainer container(object.Unknown());
    uint32_t modifiers = 0;
    EXPECT_EQ(container.GetModifiers(&modifiers), 0);
    EXPECT_EQ(modifiers, 0x12u);

    AAX_Point size{300.0f, 420.0f};
    EXPECT_EQ(container.SetViewSize(size), -1) << "a refusal reaches the view";
    EXPECT_EQ(asked.vert, 300.0f);
    EXPECT_EQ(asked.horz, 420.0f);
}

// JUCE's view reports gestures through a pointer to one of the three mouse operations.
TEST_F(HostTest, ViewContainerMouseOperationsReachTheirPositionsThroughMemberPointers)
{
    HostObject& object = host.NewObject("view container").Offer(ViewContainerInterface()).AnswerEachWithPosition();
    AAX_VViewContainer wrapper(object.Unknown());
    AAX_IViewContainer* container = &wrapper;

    using Gesture = AAX_Result (AAX_IViewContainer::*)(AAX_CParamID, uint32_t);
    // Each gesture is paired with the position its call should reach.
    const std::pair<Gesture, int> gestures[] = {{&AAX_IViewContainer::HandleParameterMouseDown, 7},
                                                {&AAX_IViewContainer::HandleParameterMouseDrag, 8},
                                                {&AAX_IViewContainer::HandleParameterMouseUp, 9}};
    for (const auto& [gesture, position] : gestures)
    {
        host.ClearCalls();
        // The call goes through a member pointer on the interface type, so it dispatches to the
        // wrapper's replacement; the answer is 1000 plus the reached position.
        EXPECT_EQ((container->*gesture)(kGain, 0x3u), 1000 + position);
        ASSERT_EQ(host.Calls().size(), 1u);
        EXPECT_EQ(host.Calls()[0].position, position);
        // The parameter id reaches the host as the text it was passed.
        EXPECT_EQ(host.Calls()[0].args[0].Text(), "Gain");
    }
}
