// The tests' environment under Wine: the test server and its certificate authority are made by
// Linux programs that the Windows test process starts, the authority is trusted through the
// Windows trust store of the tests' own Wine prefix, and each test's user gets a fresh
// application-data folder through the registry, where Windows keeps it.
#include "UpdateTestSupport.h"
#include "UpdateTestPlatform.h"

#include <windows.h>
#include <wincrypt.h>

namespace
{
    const wchar_t* const authorityName = L"Velmora update test CA";

    const wchar_t* const shellFoldersKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

    // Wine's own mapping between its drives and the build machine's files.
    using UnixNameFunction = char* (CDECL*) (LPCWSTR);
    using DosNameFunction = WCHAR* (CDECL*) (LPCSTR);

    template <typename Function>
    Function wineFunction (const char* name)
    {
        return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (GetModuleHandleW (L"kernel32.dll"), name)));
    }

    juce::String toWindowsPath (const juce::String& hostPath)
    {
        if (auto toDos = wineFunction<DosNameFunction> ("wine_get_dos_file_name"))
        {
            if (auto* dos = toDos (hostPath.toRawUTF8()))
            {
                const juce::String result (dos);
                HeapFree (GetProcessHeap(), 0, dos);
                return result;
            }
        }

        return {};
    }

    HCERTSTORE openRootStore()
    {
        // The machine-wide store as the registry keeps it: Wine asks no one before adding to it,
        // and a deletion through the system store's collection would not reach the registry.
        return CertOpenStore (CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
    }

    // Every authority the tests ever added, this run's and any left behind by a run that crashed.
    void removeTestAuthorities()
    {
        if (auto store = openRootStore())
        {
            while (auto* certificate = CertFindCertificateInStore (store, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_W,
                                                                   authorityName, nullptr))
                CertDeleteCertificateFromStore (certificate);

            CertCloseStore (store, 0);
        }
    }

    //==============================================================================
    // What a new Wine prefix names as the application-data folder; the prefix is the tests' own,
    // so it goes back to that even after a run that could not clean up.
    const wchar_t* const defaultApplicationData = L"%USERPROFILE%\\AppData\\Roaming";

    bool writeApplicationData (const std::wstring& value)
    {
        return RegSetKeyValueW (HKEY_CURRENT_USER, shellFoldersKey, L"AppData", REG_EXPAND_SZ, value.c_str(),
                                (DWORD) ((value.size() + 1) * sizeof (wchar_t))) == ERROR_SUCCESS;
    }
}

//==============================================================================
struct ChildProcessGuard::Native
{
    bool started = false;
};

ChildProcessGuard::ChildProcessGuard (const juce::StringArray& argv)
    : native (std::make_unique<Native>())
{
    const auto program = toWindowsPath (argv[0]);

    if (program.isEmpty())
        return;

    juce::String commandLine (program.quoted());

    for (int i = 1; i < argv.size(); ++i)
        commandLine << " " << argv[i].quoted();

    // Output of its own: inherited descriptors would keep the test runner waiting for it.
    SECURITY_ATTRIBUTES inheritable { sizeof (SECURITY_ATTRIBUTES), nullptr, TRUE };
    const auto nul = CreateFileW (L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inheritable, OPEN_EXISTING, 0, nullptr);

    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;

    PROCESS_INFORMATION info {};
    std::wstring command (commandLine.toWideCharPointer());

    native->started = CreateProcessW (nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info) != 0;

    // Wine runs a Linux program without a Windows process to wait for or end.
    if (info.hProcess != nullptr)
        CloseHandle (info.hProcess);

    if (info.hThread != nullptr)
        CloseHandle (info.hThread);

    CloseHandle (nul);
}

ChildProcessGuard::~ChildProcessGuard() = default;

bool ChildProcessGuard::isRunning() const
{
    return native->started;
}

//==============================================================================
bool UpdateTestPlatform::setUp (const juce::File&, juce::String& error)
{
    if (wineFunction<UnixNameFunction> ("wine_get_unix_file_name") == nullptr)
    {
        error = "These tests run under Wine only: they start the test server as a Linux program";
        return false;
    }

    removeTestAuthorities();
    return true;
}

bool UpdateTestPlatform::trust (const juce::File& authority, juce::String& error)
{
    const auto pem = authority.loadFileAsString();
    DWORD size = 0;

    if (! CryptStringToBinaryA (pem.toRawUTF8(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr))
    {
        error = "Not a PEM certificate: " + authority.getFullPathName();
        return false;
    }

    juce::HeapBlock<BYTE> der (size);

    if (! CryptStringToBinaryA (pem.toRawUTF8(), 0, CRYPT_STRING_BASE64HEADER, der, &size, nullptr, nullptr))
    {
        error = "Not a PEM certificate: " + authority.getFullPathName();
        return false;
    }

    auto store = openRootStore();

    if (store == nullptr)
    {
        error = "The Windows trust store of the Wine prefix could not be opened";
        return false;
    }

    const auto added = CertAddEncodedCertificateToStore (store, X509_ASN_ENCODING, der, size, CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    CertCloseStore (store, 0);

    if (! added)
    {
        error = "The tests' certificate authority could not be added to the trust store: error " + juce::String::toHexString ((int) GetLastError());
        return false;
    }

    return true;
}

void UpdateTestPlatform::tearDown()
{
    removeTestAuthorities();

    writeApplicationData (defaultApplicationData);
}

//==============================================================================
juce::File UpdateTest::useFreshHome()
{
    auto home = makeTemporaryFolder ("appdata");
    EXPECT_TRUE (writeApplicationData (home.getFullPathName().toWideCharPointer()));
    return home;
}

juce::File UpdateTest::getApplicationDataFolder (const juce::File& home)
{
    return home;
}

bool UpdateTest::captureScreen (int x, int y, int width, int height, std::vector<std::uint32_t>& pixels)
{
    auto* screen = GetDC (nullptr);

    if (screen == nullptr)
        return false;

    auto* memory = CreateCompatibleDC (screen);
    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof (format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    auto* bitmap = CreateDIBSection (screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;

    if (bitmap != nullptr)
    {
        auto* previous = SelectObject (memory, bitmap);
        copied = BitBlt (memory, 0, 0, width, height, screen, x, y, SRCCOPY) != 0;
        GdiFlush();

        if (copied)
        {
            const auto* source = static_cast<const std::uint32_t*> (bits);
            pixels.assign (source, source + (size_t) width * (size_t) height);

            for (auto& p : pixels)
                p &= 0xffffffu;
        }

        SelectObject (memory, previous);
        DeleteObject (bitmap);
    }

    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return copied;
}

juce::String UpdateTest::toHostPath (const juce::File& file)
{
    const auto toUnix = wineFunction<UnixNameFunction> ("wine_get_unix_file_name");

    if (toUnix == nullptr)
        return {};

    auto* unixName = toUnix (file.getFullPathName().toWideCharPointer());

    if (unixName == nullptr)
        return {};

    const auto result = juce::String (juce::CharPointer_UTF8 (unixName));
    HeapFree (GetProcessHeap(), 0, unixName);
    return result;
}
