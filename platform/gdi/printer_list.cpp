#include "gdi/printer_list.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "backend/backend.h"
#include "kernel/ini_text.h"
#include "win/kernel.h"

namespace gdi {
namespace {

using Clock = std::chrono::steady_clock;

// A read of the profile waits this long for the query it started; libcups gets a little less.
constexpr std::chrono::milliseconds kQueryWait{1500};
constexpr int kCupsTimeoutMs = 1000;

// CUPS's last answer and the query under way. The query's thread holds it too: a scheduler that
// does not answer keeps only that thread waiting, never a read of the profile.
struct Answers {
    std::mutex lock;
    std::condition_variable answered;
    bool asking = false;
    bool known = false;
    unsigned generation = 0;  // a forgotten list ignores the answer of a query started before
    PrinterDestinations destinations;
    Clock::time_point answeredAt;
    std::function<PrinterDestinations()> source;  // empty: CUPS
    std::function<Clock::time_point()> clock;     // empty: the steady clock
};

const std::shared_ptr<Answers>& SharedAnswers()
{
    static const std::shared_ptr<Answers> answers = std::make_shared<Answers>();
    return answers;
}

Clock::time_point Now(const Answers& answers) { return answers.clock ? answers.clock() : Clock::now(); }

// Called with the lock held; false when no thread could be started.
bool StartQuery(const std::shared_ptr<Answers>& answers)
{
    std::function<PrinterDestinations()> ask = answers->source;
    if (!ask)
        ask = [] { return QueryCupsDestinations(kCupsTimeoutMs); };
    try {
        std::thread([answers, ask, generation = answers->generation] {
            PrinterDestinations found;
            try {
                found = ask();
            } catch (...) {  // nothing may escape a thread: no answer is an empty list
            }
            std::lock_guard hold(answers->lock);
            if (generation == answers->generation) {
                answers->destinations = std::move(found);
                answers->answeredAt = Now(*answers);
                answers->known = true;
            }
            answers->asking = false;
            answers->answered.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    answers->asking = true;
    return true;
}

PrinterDestinations CurrentDestinations()
{
    const std::shared_ptr<Answers>& answers = SharedAnswers();
    std::unique_lock hold(answers->lock);
    if (answers->known && Now(*answers) - answers->answeredAt < kPrinterListLifetime)
        return answers->destinations;
    // A query still under way after an earlier read stopped waiting for it is not waited for
    // again: until it answers, the older list (or none) stands.
    if (!answers->asking && StartQuery(answers))
        answers->answered.wait_for(hold, kQueryWait, [&] { return !answers->asking; });
    return answers->known ? answers->destinations : PrinterDestinations{};
}

bool Headless() { return backend::IsHeadless(); }
// Headless, only a scheduler a test names with CUPS_SERVER is asked.
bool AskCups() { return !Headless() || std::getenv("CUPS_SERVER"); }

// A name that fits a "device" value: the value's fields are separated by commas.
bool UsableDeviceName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (c == ',' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

struct PrinterList {
    kernel::ProfileEntries devices;
    std::string defaultDevice;
};

PrinterList CurrentPrinters()
{
    PrinterList list;
    if (AskCups()) {
        for (const PrinterDestination& d : CurrentDestinations()) {
            if (!UsableDeviceName(d.name))
                continue;
            list.devices.emplace_back(d.name, "CUPS," + d.name);
            if (d.isDefault && list.defaultDevice.empty())
                list.defaultDevice = d.name + ",CUPS," + d.name;
        }
    }
    if (Headless()) {
        list.devices.emplace_back(kTestPrinterName, "TEST,PAGES:");
        if (list.defaultDevice.empty())
            list.defaultDevice = std::string(kTestPrinterName) + ",TEST,PAGES:";
    }
    list.devices.emplace_back(kPdfPrinterName, "PDF,FILE:");
    if (list.defaultDevice.empty())
        list.defaultDevice = std::string(kPdfPrinterName) + ",PDF,FILE:";
    return list;
}

// The device name of the user's own "device" key in win.ini, read past the providers.
std::string UserDefaultDevice(const std::string& profile)
{
    char value[256];
    GetPrivateProfileString("windows", "device", "", value, sizeof value, profile.c_str());
    std::string_view device(value);
    device = device.substr(0, device.find(','));
    while (!device.empty() && (device.back() == ' ' || device.back() == '\t'))
        device.remove_suffix(1);
    return std::string(device);
}

// The user's choice stands while it names a printer there is: one of the list, or one the user
// added to win.ini's own "devices".
bool UserDefaultStands(const kernel::ProfileEntries& devices)
{
    const std::string profile = kernel::ProfilePath();
    const std::string device = UserDefaultDevice(profile);
    if (device.empty())
        return false;
    for (const auto& entry : devices)
        if (kernel::EqualNoCase(entry.first, device))
            return true;
    std::vector<char> names(32768);
    GetPrivateProfileString("devices", nullptr, "", names.data(), static_cast<int>(names.size()), profile.c_str());
    for (const char* name = names.data(); *name; name += std::strlen(name) + 1)
        if (kernel::EqualNoCase(name, device))
            return true;
    return false;
}

kernel::ProfileEntries PrinterDevices() { return CurrentPrinters().devices; }

kernel::ProfileEntries PrinterDefault()
{
    PrinterList list = CurrentPrinters();
    if (UserDefaultStands(list.devices))
        return {};
    return {{"device", list.defaultDevice}};
}

}  // namespace

void InstallPrinterSections()
{
    // Once, and safely when the program's and a test's threads read the profile first together.
    static const bool installed = [] {
        kernel::SetProfileSectionProvider("devices", PrinterDevices);
        kernel::SetProfileSectionProvider("windows", PrinterDefault);
        return true;
    }();
    (void)installed;
}

void SetPrinterSource(std::function<PrinterDestinations()> source)
{
    const std::shared_ptr<Answers>& answers = SharedAnswers();
    std::lock_guard hold(answers->lock);
    answers->source = std::move(source);
    answers->known = false;
    ++answers->generation;
}

void SetPrinterClock(std::function<std::chrono::steady_clock::time_point()> clock)
{
    const std::shared_ptr<Answers>& answers = SharedAnswers();
    std::lock_guard hold(answers->lock);
    answers->clock = std::move(clock);
}

void ForgetPrinterList()
{
    const std::shared_ptr<Answers>& answers = SharedAnswers();
    std::lock_guard hold(answers->lock);
    answers->known = false;
    ++answers->generation;
}

}  // namespace gdi
