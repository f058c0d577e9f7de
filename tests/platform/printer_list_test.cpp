/*
 * Checks the printer names and the default printer that programs read through GetProfileString, on
 * the headless backend and with a CUPS query behind it. Tests install a source, a clock or a
 * win.ini, then read the result back through Value and DeviceNames. The base fixture starts each
 * test with a forgotten printer list, and the derived one also clears the environment and installs
 * a null backend so that the source is asked. Source, clock and environment outlive a test, so the
 * teardowns have to put them back.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend.h"
#include "gdi/printer_list.h"
#include "kernel_temp_home.h"
#include "windows.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Value(const char* section, const char* key)
{
    char buffer[256];
    GetProfileString(section, key, "<none>", buffer, sizeof buffer);
    return buffer;
}

// GetProfileString("devices", nullptr, ...) split into its names.
std::vector<std::string> DeviceNames()
{
    char buffer[2048];
    // A null key asks for the names of all keys in the section, each ended by a zero byte, with an
    // empty string after the last. The loop below stops at that empty string, so an empty section
    // gives an empty vector.
    GetProfileString("devices", nullptr, "", buffer, sizeof buffer);
    std::vector<std::string> names;
    for (const char* name = buffer; *name; name += std::strlen(name) + 1)
        names.emplace_back(name);
    return names;
}

class PrinterList : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        gdi::ForgetPrinterList();
    }
    void TearDown() override
    {
        // The source and clock set by tests capture the fixture or a test's locals by reference,
        // so they must be dropped before those go away.
        gdi::SetPrinterSource({});
        gdi::SetPrinterClock({});
        TempHome::TearDown();
    }
    void setProfile(const std::string& text)
    {
        writeFile(path("win.ini"), text);
        kernel::ForgetProfileCache();
    }
    // A stand-in for CUPS that counts how often it is asked.
    void fakeCups(gdi::PrinterDestinations answer)
    {
        answer_ = std::move(answer);
        // The answer is read when the source is called, so a test can change answer_ later without
        // installing a new source. The count in asked_ carries on across calls to fakeCups.
        gdi::SetPrinterSource([this] {
            ++asked_;
            return answer_;
        });
    }
    gdi::PrinterDestinations answer_;
    // Atomic because the source can run on another thread while the test reads the count.
    std::atomic<int> asked_{0};
};

TEST_F(PrinterList, HeadlessListsTheTestPrinterAndThePdfPrinterWithoutAskingCups)
{
    // Marked as the default, so if it were asked for it would show up both in the names and as the
    // default device.
    fakeCups({{"laser", true}});
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"Test Printer", "PDF File"}));
    EXPECT_EQ(Value("devices", "Test Printer"), "TEST,PAGES:");
    EXPECT_EQ(Value("devices", "pdf file"), "PDF,FILE:");
    EXPECT_EQ(Value("devices", "laser"), "<none>");
    EXPECT_EQ(Value("windows", "device"), "Test Printer,TEST,PAGES:");
    EXPECT_EQ(asked_, 0);
}

TEST_F(PrinterList, UsersOwnDefaultStandsOnlyWhileItNamesAnInstalledPrinter)
{
    struct Case {
        const char* winIni;
        const char* expected;
    };
    // The name is the part before the first comma, compared without regard to case or surrounding
    // spaces, and a match returns the user's text unchanged. A name from the user's own [devices]
    // section counts as installed. An unknown or empty name falls back to the built-in default.
    const Case cases[] = {
        {"[windows]\ndevice=PDF File,PDF,FILE:\n", "PDF File,PDF,FILE:"},
        {"[windows]\ndevice=pdf file , PDF,FILE:\n", "pdf file , PDF,FILE:"},
        {"[windows]\ndevice=PDF File\n", "PDF File"},
        {"[windows]\ndevice=Mine,PDF,FILE:\n[devices]\nMine=PDF,FILE:\n", "Mine,PDF,FILE:"},
        {"[windows]\ndevice=Gone,CUPS,Gone\n", "Test Printer,TEST,PAGES:"},
        {"[windows]\ndevice=,,,\n", "Test Printer,TEST,PAGES:"},
        {"[windows]\ndevice=\n", "Test Printer,TEST,PAGES:"},
    };
    for (const Case& c : cases) {
        setProfile(c.winIni);
        EXPECT_EQ(Value("windows", "device"), c.expected) << c.winIni;
    }
    // The user's own printers come after the installed ones; the file's other keys still read.
    setProfile("[devices]\nMine=PDF,FILE:\n[windows]\nbeep=yes\n");
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"Test Printer", "PDF File", "Mine"}));
    EXPECT_EQ(Value("windows", "beep"), "yes");
}

// Off the headless backend: CUPS (or what stands for it) is asked.
class DesktopPrinterList : public PrinterList {
protected:
    void SetUp() override
    {
        PrinterList::SetUp();
        // Only variables that were set are saved; one missing from saved_ is unset again in
        // TearDown instead of being left as an empty string.
        for (const char* name : {"DRAVELIN_BACKEND", "DISPLAY", "WAYLAND_DISPLAY", "CUPS_SERVER", "HOME"}) {
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            unsetenv(name);
        }
        // This must follow the loop, which has just unset HOME.
        setenv("HOME", home_.c_str(), 1);  // no lpoptions of the user's own
        backend::Install(nullptr);
    }
    void TearDown() override
    {
        for (const char* name : {"DRAVELIN_BACKEND", "DISPLAY", "WAYLAND_DISPLAY", "CUPS_SERVER", "HOME"}) {
            auto it = saved_.find(name);
            if (it != saved_.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
        PrinterList::TearDown();
    }
    std::map<std::string, std::string> saved_;
};

TEST_F(DesktopPrinterList, CupsDestinationsAreDevicesAndItsDefaultIsTheDefault)
{
    // The last two are left out: a comma would break the comma-separated device value, and an
    // empty name would end the key list early. The PDF printer follows the CUPS ones.
    fakeCups({{"laser", false}, {"laser/duplex", true}, {"bad,name", false}, {"", false}});
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"laser", "laser/duplex", "PDF File"}));
    EXPECT_EQ(Value("devices", "laser"), "CUPS,laser");
    EXPECT_EQ(Value("devices", "laser/duplex"), "CUPS,laser/duplex");
    EXPECT_EQ(Value("devices", "PDF File"), "PDF,FILE:");
    EXPECT_EQ(Value("windows", "device"), "laser/duplex,CUPS,laser/duplex");

    // The new answer shows at once, well within the list's lifetime, so installing a source also
    // has to discard the list kept from the old one.
    fakeCups({{"laser", false}});  // no default of CUPS's own: the PDF printer is
    EXPECT_EQ(Value("windows", "device"), "PDF File,PDF,FILE:");
    fakeCups({});
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"PDF File"}));
}

TEST_F(DesktopPrinterList, CupsAnswerIsKeptForAFewSeconds)
{
    Clock::time_point now = Clock::now();
    // The clock reads now by reference, so moving the variable moves time without sleeping.
    gdi::SetPrinterClock([&] { return now; });
    fakeCups({{"laser", true}});
    DeviceNames();
    Value("devices", "laser");
    Value("windows", "device");
    EXPECT_EQ(asked_, 1);

    answer_ = {{"inkjet", true}};
    // One millisecond short of the lifetime the old list still stands; at exactly the lifetime,
    // below, it has expired and the source is asked again.
    now += gdi::kPrinterListLifetime - std::chrono::milliseconds(1);
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"laser", "PDF File"}));
    EXPECT_EQ(asked_, 1);
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"inkjet", "PDF File"}));
    EXPECT_EQ(asked_, 2);
}

TEST_F(DesktopPrinterList, StuckCupsHoldsUpNoReadAndItsLateAnswerIsUsed)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The future is captured by value, so the waiting source holds its own copy.
    gdi::SetPrinterSource([&, released] {
        ++asked_;
        released.wait();
        return gdi::PrinterDestinations{{"laser", true}};
    });
    // The source is still blocked here, so the read must return without waiting for it, with just
    // the PDF printer.
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"PDF File"}));
    EXPECT_EQ(Value("windows", "device"), "PDF File,PDF,FILE:");
    EXPECT_EQ(asked_, 1);  // the query under way is not started again

    release.set_value();
    // The late answer arrives on another thread, so this polls for up to 500 * 10 ms = 5 seconds
    // and stops once a second name appears.
    for (int i = 0; i < 500 && DeviceNames().size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"laser", "PDF File"}));
}

// A port nobody listens on: bound once to find a free one, then closed.
int ClosedLocalPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 1;  // a port nothing serves here either
    // The zeroed port lets the system pick a free one at bind, and getsockname then reads back
    // which it was. The socket never listens, so connections to that port are refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(fd);
    return bound ? ntohs(address.sin_port) : 1;
}

TEST_F(DesktopPrinterList, UnreachableSchedulerLeavesThePdfPrinter)
{
    // No fake source is installed here, so the default one runs against this address.
    setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(ClosedLocalPort())).c_str(), 1);
    std::vector<std::string> names = DeviceNames();
    // An assertion, because back() on an empty vector is undefined.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "PDF File");
    EXPECT_EQ(Value("devices", "PDF File"), "PDF,FILE:");
    EXPECT_EQ(Value("windows", "device"), "PDF File,PDF,FILE:");
}

}  // namespace
