// AAX_VController and AAX_VPageTable against the simulated host.
#include <memory>

#include <gtest/gtest.h>

#include "AAX_VController.h"
#include "AAX_VPageTable.h"
#include "WrapperTesting.h"

using namespace hostsim;

namespace
{
using C = AAX_IController;

// Each row pairs one AAX_IController call with the host interface and position it should reach,
// the arguments the host must see and a status code. Rows on ControllerInterface carry -20004 and
// rows on the V2 and V3 interfaces carry -20009. Pointer arguments point into o, so o must outlive
// the rows and the checks that use them.
std::vector<Row<C>> ControllerRows(Outs& o)
{
    // Only the ControllerCall22 row also passes the address and size of o.wide. The short form of
    // ControllerCall20 expects its two omitted arguments to reach the host as 0 and 0.
    // PostPacket's expected pointer and length are cast explicitly to const void* and uint32_t.
    return {
        {"ControllerCall3", ControllerInterface, 3, [](C& c) { return c.ControllerCall3(-3); }, {-3}, -20004},
        {"GetSampleRate", ControllerInterface, 4, [&o](C& c) { return c.GetSampleRate(&o.sampleRate); }, {&o.sampleRate}, -20004},
        {"GetInputStemFormat", ControllerInterface, 5, [&o](C& c) { return c.GetInputStemFormat(&o.format); }, {&o.format}, -20004},
        {"GetOutputStemFormat", ControllerInterface, 6, [&o](C& c) { return c.GetOutputStemFormat(&o.format); }, {&o.format}, -20004},
        {"ControllerCall7", ControllerInterface, 7, [](C& c) { return c.ControllerCall7(7); }, {7}, -20004},
        {"ControllerCall8", ControllerInterface, 8, [](C& c) { return c.ControllerCall8(8, -8); }, {8, -8}, -20004},
        {"ControllerCall9", ControllerInterface, 9, [](C& c) { return c.ControllerCall9(9); }, {9}, -20004},
        {"SetSignalLatency", ControllerInterface, 10, [](C& c) { return c.SetSignalLatency(512); }, {512}, -20004},
        {"ControllerCall11", ControllerInterface, 11, [](C& c) { return c.ControllerCall11(11, 1, 2); }, {11, 1, 2}, -20004},
        {"PostPacket", ControllerInterface, 12, [&o](C& c) { return c.PostPacket(3, o.packet, 4); },
         {3, static_cast<const void*>(o.packet), uint32_t(4)}, -20004},
        {"ControllerCall20, short form", ControllerV2Interface, 20, [](C& c) { return c.ControllerCall20(7); }, {7, 0, 0}, -20009},
        {"ControllerCall20", ControllerV2Interface, 20, [](C& c) { return c.ControllerCall20(7, -1, 2); }, {7, -1, 2}, -20009},
        {"ControllerCall13", ControllerInterface, 13, [](C& c) { return c.ControllerCall13(13, 1); }, {13, 1}, -20004},
        {"ControllerCall14", ControllerInterface, 14, [](C& c) { return c.ControllerCall14(14, 1); }, {14, 1}, -20004},
        {"ControllerCall15", ControllerInterface, 15, [](C& c) { return c.ControllerCall15(15); }, {15}, -20004},
        {"ControllerCall18", ControllerInterface, 18, [](C& c) { return c.ControllerCall18(18); }, {18}, -20004},
        {"ControllerCall16", ControllerInterface, 16, [](C& c) { return c.ControllerCall16(16, 1); }, {16, 1}, -20004},
        {"ControllerCall17", ControllerInterface, 17, [](C& c) { return c.ControllerCall17(17); }, {17}, -20004},
        {"ControllerCall19", ControllerInterface, 19, [](C& c) { return c.ControllerCall19(19, 1); }, {19, 1}, -20004},
        {"ControllerCall21", ControllerV2Interface, 21, [](C& c) { return c.ControllerCall21(21); }, {21}, -20009},
        {"ControllerCall22", ControllerV2Interface, 22, [&o](C& c) { return c.ControllerCall22(&o.wide); }, {&o.wide}, -20009,
         &o.wide, sizeof(o.wide)},
        {"ControllerCall23", ControllerV2Interface, 23, [](C& c) { return c.ControllerCall23(23); }, {23}, -20009},
        {"ControllerCall24", ControllerV3Interface, 24, [](C& c) { return c.ControllerCall24(24); }, {24}, -20009},
        {"GetIsAudioSuite", ControllerV3Interface, 25, [&o](C& c) { return c.GetIsAudioSuite(&o.flag); }, {&o.flag}, -20009},
    };
}

using P = AAX_IPageTable;

// Every page-table call carries -20009. PageTableCall3 takes no arguments, so its host call is
// expected with an empty argument list.
std::vector<Row<P>> PageTableRows()
{
    return {
        {"PageTableCall3", PageTableInterface, 3, [](P& p) { return p.PageTableCall3(); }, {}, -20009},
        {"PageTableCall4", PageTableInterface, 4, [](P& p) { return p.PageTableCall4(4); }, {4}, -20009},
        {"PageTableCall5", PageTableInterface, 5, [](P& p) { return p.PageTableCall5(5); }, {5}, -20009},
        {"PageTableCall6", PageTableInterface, 6, [](P& p) { return p.PageTableCall6(6); }, {6}, -20009},
        {"PageTableCall7", PageTableInterface, 7, [](P& p) { return p.PageTableCall7(7); }, {7}, -20009},
        {"PageTableCall8", PageTableInterface, 8, [](P& p) { return p.PageTableCall8(8, -1); }, {8, -1}, -20009},
        {"PageTableCall9", PageTableInterface, 9, [](P& p) { return p.PageTableCall9(9, -1); }, {9, -1}, -20009},
        {"PageTableCall10", PageTableInterface, 10, [](P& p) { return p.PageTableCall10(10, 1, 2); }, {10, 1, 2}, -20009},
        {"PageTableCall11", PageTableInterface, 11, [](P& p) { return p.PageTableCall11(11, 1, 2); }, {11, 1, 2}, -20009},
    };
}

// The four page-table requests: the interface each needs, its position and its arguments there.
struct Request
{
    const char* name;
    // Returns the host interface the request depends on. The tests compare its address with those
    // of the offered interfaces, so each accessor must return the same object on every call.
    const HostInterface& (*needs)();
    // The position the request's host call must be recorded at, checked in ExpectRequestCall.
    int position;
    // Makes the request on the controller. The tests wrap the result in std::unique_ptr, so the
    // caller owns it.
    std::function<AAX_IPageTable*(C&)> call;
    // The arguments the host must receive before the page-table pointer that ExpectRequestCall
    // appends.
    std::vector<Arg> args;
};

// RequestPageTable3 and RequestPageTable4 need PageTableControllerInterface, and RequestPageTable5
// and RequestPageTable6 need its V2 form. Each passes the counting values 1, 2, 3 and on, so a
// shifted or dropped argument shows up in the comparison.
std::vector<Request> Requests()
{
    return {
        {"RequestPageTable3", PageTableControllerInterface, 3, [](C& c) { return c.RequestPageTable3(1, 2, 3, 4, 5); },
         {1, 2, 3, 4, 5}},
        {"RequestPageTable4", PageTableControllerInterface, 4, [](C& c) { return c.RequestPageTable4(1, 2, 3, 4); },
         {1, 2, 3, 4}},
        {"RequestPageTable5", PageTableControllerV2Interface, 5,
         [](C& c) { return c.RequestPageTable5(1, 2, 3, 4, 5, 6, 7); }, {1, 2, 3, 4, 5, 6, 7}},
        {"RequestPageTable6", PageTableControllerV2Interface, 6, [](C& c) { return c.RequestPageTable6(1, 2, 3, 4, 5); },
         {1, 2, 3, 4, 5}},
    };
}

// Which host interfaces the controller's host object offers.
struct Offered
{
    const char* name;
    // When true the controller is built from nullptr instead of the host object, and ifaces stays
    // empty.
    bool nullObject;
    // Interfaces the host object offers. Their addresses also form the held list that decides
    // which rows and requests are expected to reach the host.
    std::vector<const HostInterface& (*)()> ifaces;
    // Whether the host object also offers a component factory.
    bool factory;
};

// The cases range from no host object to every interface. PageTablesOnly offers the page-table
// controller without the base controller interface, so the request loop still checks
// RequestPageTable5 and RequestPageTable6 there but skips the other two.
const Offered kOffered[] = {
    {"NullHostObject", true, {}, false},
    {"Nothing", false, {}, false},
    {"BaseOnly", false, {ControllerInterface}, false},
    {"BaseAndV2", false, {ControllerInterface, ControllerV2Interface}, false},
    {"PageTablesOnly", false, {PageTableControllerInterface}, true},
    {"Everything", false,
     {ControllerInterface, ControllerV2Interface, ControllerV3Interface, PageTableControllerInterface, PageTableControllerV2Interface},
     true},
};

// Output slots shared by all rows. As a namespace-scope object its addresses stay fixed, so the
// pointers stored in the rows' expected arguments remain valid in every test.
Outs gOuts;
} // namespace

class ControllerOffering : public HostTest, public ::testing::WithParamInterface<Offered>
{
};

TEST_P(ControllerOffering, ForwardsWhatTheHostOffersAndAnswersTheRestAsMissing)
{
    const Offered& offered = GetParam();
    HostObject& object = host.NewObject("controller host").AnswerEachWithPosition();
    for (auto iface : offered.ifaces)
        object.Offer(iface());
    if (offered.factory)
        object.OfferFactory();
    // The page-table class is defined in every case, so a request that yields nullptr below can
    // only be explained by a missing interface, not a missing class.
    host.DefineClass(PageTableClass(), "page table", [](HostObject& table) { table.Offer(PageTableInterface()); });

    // The held list is built from the same accessors as the offers, so ExpectRows and the request
    // loop compare matching addresses.
    std::vector<const HostInterface*> held;
    for (auto iface : offered.ifaces)
        held.push_back(&iface());

    // In the NullHostObject case the controller gets nullptr and, as in Nothing, every row is
    // checked against an empty held list.
    AAX_VController controller(offered.nullObject ? nullptr : object.Unknown());
    ExpectRows<C>(host, controller, gOuts, ControllerRows(gOuts), held);

    // Requests whose interface is held are left to the PageTableRequest suite. For the rest the
    // controller must return nullptr without calling the host at all.
    for (const Request& request : Requests())
    {
        if (std::find(held.begin(), held.end(), &request.needs()) != held.end())
            continue;
        // Clearing first makes the emptiness check cover only this request's calls.
        host.ClearCalls();
        EXPECT_EQ(request.call(controller), nullptr) << request.name;
        EXPECT_TRUE(host.Calls().empty()) << request.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, ControllerOffering, ::testing::ValuesIn(kOffered),
                         [](const ::testing::TestParamInfo<Offered>& info) { return info.param.name; });

TEST_F(HostTest, ControllerQueriesOnceInFieldOrderAndReleasesInReverse)
{
    HostObject& object = host.NewObject("controller host")
                             .Offer(ControllerInterface())
                             .Offer(ControllerV2Interface())
                             .Offer(ControllerV3Interface())
                             .Offer(PageTableControllerInterface())
                             .Offer(PageTableControllerV2Interface())
                             .OfferFactory();

    // Construction alone must query the five controller interfaces and then the component factory,
    // each exactly once and in that order.
    auto controller = std::make_unique<AAX_VController>(object.Unknown());
    EXPECT_EQ(NamesAt(host.Calls(), 0),
              (std::vector<std::string>{ControllerInterface().Id().Text(), ControllerV2Interface().Id().Text(),
                                        ControllerV3Interface().Id().Text(), PageTableControllerInterface().Id().Text(),
                                        PageTableControllerV2Interface().Id().Text(),
                                        ComponentFactoryInterface().Id().Text()}));
    // The six successful queries add one reference each, on top of one other.
    EXPECT_EQ(object.References(), 1u + 6u);

    // After clearing, only the releases made by destruction are recorded. They must come in the
    // reverse of the query order, factory first.
    host.ClearCalls();
    controller.reset();
    EXPECT_EQ(NamesAt(host.Calls(), 2),
              (std::vector<std::string>{"IACFComponentFactory", "AAX_IACFPageTableController_V2",
                                        "AAX_IACFPageTableController", "AAX_IACFController_V3",
                                        "AAX_IACFController_V2", "AAX_IACFController"}));
}

class PageTableRequest : public HostTest, public ::testing::WithParamInterface<Request>
{
protected:
    // This member is initialized from host, which the HostTest base has already built. It offers
    // both page-table controller interfaces but no factory; the tests add one when they need it.
    HostObject& object = host.NewObject("controller host")
                             .Offer(PageTableControllerInterface())
                             .Offer(PageTableControllerV2Interface())
                             .AnswerEachWithPosition();

    // Registers the page-table class a factory can build.
    // AClassTheFactoryCannotMakeGivesNoPageTable omits this call to make creation fail.
    void DefinePageTableClass()
    {
        host.DefineClass(PageTableClass(), "page table", [](HostObject& table) {
            table.Offer(PageTableInterface()).AnswerEachWithPosition();
        });
    }

    // The request's call on the host, which must pass the request's arguments and then the page table.
    void ExpectRequestCall(const void* pageTable)
    {
        const Request& request = GetParam();
        std::vector<Call> calls;
        // Only calls on the request's own interface are kept, so factory and creation traffic does
        // not count.
        for (const Call& call : host.OperationCalls())
            if (call.interfaceName == request.needs().Name())
                calls.push_back(call);
        // There must be exactly one such call, made at the request's position.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].position, request.position);
        std::vector<Arg> expected = request.args;
        // The page-table pointer comes last. Tests that expect no page table pass nullptr here.
        expected.push_back(pageTable);
        EXPECT_EQ(calls[0].args, expected);
    }

    void ExpectEmpty(AAX_IPageTable& table)
    {
        // With no held interfaces, this is the same check that the wrappers without a page-table
        // interface pass in PageTableWrapperForwardsOrAnswersUnimplemented.
        ExpectRows<P>(host, table, gOuts, PageTableRows(), {});
    }
};

TEST_P(PageTableRequest, HandsTheHostANewPageTableAndWrapsIt)
{
    DefinePageTableClass();
    // The host answers the request with 0, so the request is accepted.
    object.OfferFactory().Answer(GetParam().needs(), GetParam().position, 0);
    AAX_VController controller(object.Unknown());

    // Clearing here drops the queries made during construction.
    host.ClearCalls();
    std::unique_ptr<AAX_IPageTable> table(GetParam().call(controller));
    ASSERT_NE(table, nullptr);

    // Exactly one page table must be created, and the host must receive the pointer to its
    // page-table interface.
    const auto made = host.ObjectsOfClass("page table");
    ASSERT_EQ(made.size(), 1u);
    ExpectRequestCall(made[0]->Interface(PageTableInterface()));
    // After the request returns, the wrapper holds the only reference.
    EXPECT_EQ(made[0]->References(), 1u);

    ExpectRows<P>(host, *table, gOuts, PageTableRows(), Held({PageTableInterface}));
    // Destroying the wrapper releases that reference, leaving none.
    table.reset();
    EXPECT_EQ(made[0]->References(), 0u);
}

TEST_P(PageTableRequest, RefusedRequestReleasesThePageTableAndYieldsAnEmptyOne)
{
    DefinePageTableClass();
    // An answer of -1 refuses the request.
    object.OfferFactory().Answer(GetParam().needs(), GetParam().position, -1);
    AAX_VController controller(object.Unknown());

    std::unique_ptr<AAX_IPageTable> table(GetParam().call(controller));
    ASSERT_NE(table, nullptr);
    // The created page table is released entirely, yet the controller still returns a wrapper, and
    // that wrapper must act empty.
    EXPECT_EQ(host.ObjectsOfClass("page table").at(0)->References(), 0u);
    ExpectEmpty(*table);
}

TEST_P(PageTableRequest, WithoutAFactoryTheHostGetsNoPageTable)
{
    // With no factory and no page-table class, the request is still passed to the host with
    // nullptr in place of the page table. The result is an empty wrapper rather than nullptr.
    object.Answer(GetParam().needs(), GetParam().position, 0);
    AAX_VController controller(object.Unknown());

    host.ClearCalls();
    std::unique_ptr<AAX_IPageTable> table(GetParam().call(controller));
    ASSERT_NE(table, nullptr);
    ExpectRequestCall(nullptr);
    ExpectEmpty(*table);
}

TEST_P(PageTableRequest, FactoryQueryAnsweredWithoutAFactoryGivesNoPageTable)
{
    // The factory query reports status 0 but supplies no factory, so a success status alone must
    // not lead to a page table.
    object.Answer(GetParam().needs(), GetParam().position, 0)
        .AnswerQuery(ComponentFactoryInterface().Id(), 0, false);
    AAX_VController controller(object.Unknown());

    host.ClearCalls();
    std::unique_ptr<AAX_IPageTable> table(GetParam().call(controller));
    ExpectRequestCall(nullptr);
    ExpectEmpty(*table);
}

TEST_P(PageTableRequest, AClassTheFactoryCannotMakeGivesNoPageTable)
{
    // A factory is offered but the page-table class is never defined, so creation fails and the
    // host receives nullptr.
    object.OfferFactory().Answer(GetParam().needs(), GetParam().position, 0);
    AAX_VController controller(object.Unknown());

    host.ClearCalls();
    std::unique_ptr<AAX_IPageTable> table(GetParam().call(controller));
    ExpectRequestCall(nullptr);
    ExpectEmpty(*table);
}

// Each request runs the five cases above, and each test is named after its request.
INSTANTIATE_TEST_SUITE_P(Requests, PageTableRequest, ::testing::ValuesIn(Requests()),
                         [](const ::testing::TestParamInfo<Request>& info) { return info.param.name; });

TEST_F(HostTest, FactoryQueryWithAPositiveAnswerCountsAsSuccess)
{
    host.DefineClass(PageTableClass(), "page table", [](HostObject& table) { table.Offer(PageTableInterface()); });
    // The factory query answers with status 1 and does supply a factory.
    HostObject& object = host.NewObject("controller host")
                             .Offer(PageTableControllerInterface())
                             .OfferFactory()
                             .AnswerQuery(ComponentFactoryInterface().Id(), 1, true);

    AAX_VController controller(object.Unknown());
    std::unique_ptr<AAX_IPageTable> table(controller.RequestPageTable4(1, 2, 3, 4));
    // A positive status still counts as success, so the page table is created.
    EXPECT_EQ(host.ObjectsOfClass("page table").size(), 1u);
}

TEST_F(HostTest, PageTableWrapperForwardsOrAnswersUnimplemented)
{
    HostObject& withTable = host.NewObject("page table").Offer(PageTableInterface()).AnswerEachWithPosition();
    HostObject& without = host.NewObject("no page table");

    // Built directly on an object that offers the page-table interface, this wrapper must forward
    // each call.
    AAX_VPageTable forwarding(withTable.Unknown());
    ExpectRows<P>(host, forwarding, gOuts, PageTableRows(), Held({PageTableInterface}));

    // An object lacking the interface and a null pointer both give wrappers that are checked
    // against the same empty held list.
    AAX_VPageTable empty(without.Unknown());
    ExpectRows<P>(host, empty, gOuts, PageTableRows(), {});

    AAX_VPageTable fromNull(nullptr);
    ExpectRows<P>(host, fromNull, gOuts, PageTableRows(), {});
}
