// A simulated AAX host: host objects made of ACF tables that the library reaches only through their
// table of operations. Each table is built here, position by position, from the host's own
// declarations; an operation records its call with its arguments and answers what the test set.
// Objects count their references, and every Host checks, when it goes, that the library gave back
// exactly the references it took.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "Guid.h"

class IACFUnknown;

// The host's calling conventions, as the library's are: the component layer (QueryInterface,
// AddRef, Release, the component factory) COM-style, every other operation of a table in the
// compiler's default member convention, which on 32-bit Windows hands the object over in ECX.
#if defined(_WIN32) && !defined(_WIN64)
 #define HOSTSIM_ACFCALL __stdcall
 #define HOSTSIM_MEMBERCALL __thiscall
#else
 #define HOSTSIM_ACFCALL
 #define HOSTSIM_MEMBERCALL
#endif

namespace hostsim
{
// One argument as the host received it: integers widened to 64 bits, doubles, addresses (and, for
// texts, a copy of the text taken during the call).
class Arg
{
public:
    Arg(int32_t value) : mValue(int64_t(value)) {}
    Arg(uint32_t value) : mValue(int64_t(value)) {}
    Arg(int64_t value) : mValue(value) {}
    Arg(double value) : mValue(value) {}
    Arg(std::nullptr_t) : mValue(static_cast<const void*>(nullptr)) {}
    Arg(const char* text);
    template <typename T>
    Arg(T* pointer) : mValue(static_cast<const void*>(pointer))
    {
    }

    bool operator==(const Arg& other) const { return mValue == other.mValue; }
    bool operator!=(const Arg& other) const { return !(*this == other); }

    int64_t Int() const { return std::get<int64_t>(mValue); }
    double Double() const { return std::get<double>(mValue); }
    const void* Pointer() const { return std::get<const void*>(mValue); }
    template <typename T>
    T* As() const
    {
        return static_cast<T*>(const_cast<void*>(Pointer()));
    }
    const std::string& Text() const { return mText.value(); }

    friend void PrintTo(const Arg& arg, std::ostream* os);

private:
    std::variant<int64_t, double, const void*> mValue;
    std::optional<std::string> mText;
};

struct Call
{
    std::string object;
    std::string interfaceName;
    int position = 0;
    std::vector<Arg> args;
    std::string detail; // for queries: the id asked for
};

using Slot = void (*)();

struct Operation
{
    int position;
    Slot slot;
};

class HostInterface;
class HostObject;

// What the library holds: its first field is the table of operations.
struct Face
{
    const Slot* table;
    HostObject* owner;
    const HostInterface* iface;
};

// One host interface: its name, its id and its table, QueryInterface, AddRef and Release first.
class HostInterface
{
public:
    HostInterface(std::string name, const std::string& iidText, std::vector<Operation> operations);

    const std::string& Name() const { return mName; }
    const Guid& Id() const { return mId; }
    const Slot* Table() const { return mTable.data(); }
    int Size() const { return int(mTable.size()); }

private:
    std::string mName;
    Guid mId;
    std::vector<Slot> mTable;
};

const HostInterface& UnknownInterface();

// The host's component factory: position 3 makes a new host object of a class the Host defines.
const HostInterface& ComponentFactoryInterface();

// The object pointer an operation received, when it is none of the host's: the caller put it
// where the member convention does not. Counted, answered with 0x8000FFFF and never followed.
bool IsHostFace(const void* face);
int32_t StrayCall();
// How many operations received an object pointer that was none of the host's since the last
// time this was asked.
long TakeStrayCalls();

template <int Position, typename... Args>
int32_t HOSTSIM_MEMBERCALL Thunk(Face* face, Args... args);

// A table entry for position Position taking Args (after the interface pointer).
template <int Position, typename... Args>
Operation Op()
{
    return {Position, reinterpret_cast<Slot>(&Thunk<Position, Args...>)};
}

using Handler = std::function<int32_t(const Call&)>;

class Host;

class HostObject
{
public:
    HostObject(Host& host, std::string name, uint32_t baseline);
    ~HostObject();
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    // Adds an interface that queries answer. An interface not offered is missing: its query answers
    // 0x80000004 and writes null.
    HostObject& Offer(const HostInterface& iface);

    // Overrides the answer to a query for iid: its result, and whether it writes a counted interface.
    HostObject& AnswerQuery(const Guid& iid, int32_t result, bool writesInterface);

    // What the operation at position of an offered interface does and answers (by default: 0).
    HostObject& Answer(const HostInterface& iface, int position, Handler handler);
    HostObject& Answer(const HostInterface& iface, int position, int32_t result);

    // Every operation without its own answer answers base + its position, so that a test sees
    // which operation's result came back.
    HostObject& AnswerEachWithPosition(int32_t base = 1000);

    // Answers queries for iid with what the library object behind libraryInterface answers, as a
    // host hands a plug-in another of the plug-in's own objects.
    HostObject& HandOut(const Guid& iid, void* libraryInterface);

    // Offers the component factory, which makes objects of the classes the Host defines.
    HostObject& OfferFactory();

    // A query through the object's IACFUnknown, as a library call would make it.
    int32_t Query(const Guid& iid, void** out);

    // Interface pointers for handing to the library; no reference is added.
    IACFUnknown* Unknown();
    IACFUnknown* Interface(const HostInterface& iface);

    const std::string& Name() const { return mName; }
    uint32_t References() const { return mReferences; }
    uint32_t Baseline() const { return mBaseline; }
    int OverReleases() const { return mOverReleases; }
    Host& OwningHost() { return mHost; }

    // The host side of the three IACFUnknown operations and of every other operation.
    int32_t QueryInterface(const Face& face, const Guid* iid, void** out);
    uint32_t AddRef(const Face& face);
    uint32_t Release(const Face& face);
    int32_t Invoke(const Face& face, int position, std::vector<Arg> args);

private:
    void AddFace(const HostInterface& iface);
    Face* FindFace(const Guid& iid);

    struct QueryAnswer
    {
        Guid iid;
        int32_t result;
        bool writesInterface;
    };

    Host& mHost;
    std::string mName;
    uint32_t mReferences;
    uint32_t mBaseline;
    int mOverReleases = 0;
    std::vector<std::unique_ptr<Face>> mFaces;
    std::vector<QueryAnswer> mQueryAnswers;
    std::vector<std::pair<Guid, void*>> mHandedOut;
    std::map<std::pair<const HostInterface*, int>, Handler> mHandlers;
    std::optional<int32_t> mPositionAnswerBase;
};

class Host
{
public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    // A host object of which the test holds one reference.
    HostObject& NewObject(const std::string& name);

    // A host object made for the library (by a factory): every reference it gets is the library's.
    HostObject& NewLibraryObject(const std::string& name);

    const std::vector<std::unique_ptr<HostObject>>& Objects() const { return mObjects; }

    // A class that the component factory can make: build sets up each new object.
    void DefineClass(const Guid& classId, const std::string& name, std::function<void(HostObject&)> build);

    // The objects the factory made of the class called name, in the order made.
    std::vector<HostObject*> ObjectsOfClass(const std::string& name) const;

    // The factory's creation: new object, then the query for the interface asked for.
    int32_t CreateComponent(const Call& call);

    void Record(Call call) { mCalls.push_back(std::move(call)); }
    const std::vector<Call>& Calls() const { return mCalls; }
    // The calls beyond QueryInterface, AddRef and Release.
    std::vector<Call> OperationCalls() const;
    void ClearCalls() { mCalls.clear(); }

    // Every object holds exactly its baseline references and none was released too often.
    ::testing::AssertionResult Balanced() const;

private:
    struct ObjectClass
    {
        Guid id;
        std::string name;
        std::function<void(HostObject&)> build;
        std::vector<HostObject*> made;
    };

    std::vector<std::unique_ptr<HostObject>> mObjects;
    std::vector<Call> mCalls;
    std::vector<ObjectClass> mClasses;
};

template <int Position, typename... Args>
int32_t HOSTSIM_MEMBERCALL Thunk(Face* face, Args... args)
{
    if (!IsHostFace(face))
        return StrayCall();
    return face->owner->Invoke(*face, Position, std::vector<Arg>{Arg(args)...});
}
} // namespace hostsim
