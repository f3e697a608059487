// File-change messages to a window for the device's user folders: files and
// folders created and deleted, folders made after the registration, the
// record's path at byte offset 16, freeing, deregistration and windows that
// go away.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "notify/MessageRecorder.h"
#include "platform/FileChange.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using notify_test::MessageRecorder;
using notify_test::Received;
using notify_test::RunProcess;
using platform::kFileChangeMessage;
using testing_device::WaitUntil;

constexpr UINT kMsg = kFileChangeMessage;

std::wstring Documents() { return platform::SpecialFolderPath(5); }
std::wstring StartMenu() { return platform::SpecialFolderPath(platform::kFolderStartMenu); }
std::wstring ProgramFolder() { return L"C:\\Program Files\\ZovoDad"; }

bool MakeFile(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(h, "x", 1, &written, nullptr);
  CloseHandle(h);
  return true;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Describe(const MessageRecorder& r) {
  std::string out = "received:";
  for (const Received& m : r.received) out += "\n  " + std::to_string(m.wParam) + " " + Narrow(m.path);
  return out;
}

// Waits for the message of one event on one path, handling messages.
bool Arrives(const MessageRecorder& r, DWORD event, const std::wstring& path) {
  return WaitUntil([&] { return r.Find(kMsg, event, path) != nullptr; });
}

// Handles only one window's messages, so another window's stay queued.
bool WaitHandlingOnly(HWND window, const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(20);
  }
}

// Wine links the documents folder to the host's home, which the tests must
// not write into (and which is not watched below its own entries). The
// device's documents folder is made a folder of the device instead, as it is
// on a device.
class DeviceDocuments : public ::testing::Environment {
 public:
  void SetUp() override {
    DWORD attributes = GetFileAttributesW(Documents().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return;
    wchar_t profile[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH), 0u);
    std::wstring docs = std::wstring(profile) + L"\\Device Documents";
    CreateDirectoryW(docs.c_str(), nullptr);
    for (const wchar_t* key : {L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                               L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"})
      ASSERT_TRUE(platform::RegWriteString(HKEY_CURRENT_USER, key, L"Personal", docs));
    ASSERT_EQ(Documents(), docs) << "the special folder follows the shell folder value";
    attributes = GetFileAttributesW(docs.c_str());
    ASSERT_FALSE(attributes & FILE_ATTRIBUTE_REPARSE_POINT) << "a real folder of the device";
  }
};
const auto* const kDeviceDocuments = ::testing::AddGlobalTestEnvironment(new DeviceDocuments);

class FileChange : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Documents().empty());
    ASSERT_TRUE(platform::FileChangeRegister(recorder.window(), kMsg, platform::kFileChangeAllEvents, true));
  }
  void TearDown() override {
    platform::FileChangeDeregister(recorder.window());
    EXPECT_EQ(platform::FileChangeOutstandingRecords(), 0u) << "every record was freed";
  }
  MessageRecorder recorder;
};

// Each watched root of the device, by what gives its path.
struct RootCase {
  const char* name;
  std::wstring (*folder)();
};
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class FileChangeRoots : public FileChange, public ::testing::WithParamInterface<RootCase> {};

TEST_P(FileChangeRoots, FileCreatedAndDeletedArrive) {
  std::wstring root = GetParam().folder();
  ASSERT_FALSE(root.empty());
  if (GetFileAttributesW(root.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // The program folder may be made after the registration: it is watched then.
    ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
    ASSERT_TRUE(Arrives(recorder, platform::kFolderCreated, root)) << Describe(recorder);
  }
  std::wstring file = root + L"\\orlo-notify-" + std::wstring(GetParam().name, GetParam().name + strlen(GetParam().name)) + L".txt";
  ASSERT_TRUE(MakeFile(file));
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemCreated, file)) << Describe(recorder);
  const Received* created = recorder.Find(kMsg, platform::kFileItemCreated, file);
  EXPECT_EQ(created->recordSize, sizeof(platform::FileChangeRecord));
  EXPECT_EQ(created->recordEvent, platform::kFileItemCreated) << "the record's event is wParam's";
  ASSERT_TRUE(DeleteFileW(file.c_str()));
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemDeleted, file)) << Describe(recorder);
}

INSTANTIATE_TEST_SUITE_P(Device, FileChangeRoots,
                         ::testing::Values(RootCase{"Documents", Documents}, RootCase{"StartMenu", StartMenu},
                                           RootCase{"ProgramFolder", ProgramFolder}),
                         [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

// Folders made after the registration are watched, two levels down; their
// removal ends the watch, and a folder made again is watched again.
TEST_F(FileChange, FoldersMadeLaterAreWatchedAndRemovalsReported) {
  std::wstring a = Documents() + L"\\orlo-tree";
  std::wstring b = a + L"\\inner";
  std::wstring file = b + L"\\deep.txt";
  ASSERT_TRUE(CreateDirectoryW(a.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(b.c_str(), nullptr));
  ASSERT_TRUE(MakeFile(file));
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemCreated, file)) << Describe(recorder);
  EXPECT_NE(recorder.Find(kMsg, platform::kFolderCreated, a), nullptr) << Describe(recorder);
  EXPECT_NE(recorder.Find(kMsg, platform::kFolderCreated, b), nullptr) << Describe(recorder);

  ASSERT_TRUE(DeleteFileW(file.c_str()));
  ASSERT_TRUE(RemoveDirectoryW(b.c_str()));
  ASSERT_TRUE(RemoveDirectoryW(a.c_str())) << GetLastError();
  ASSERT_TRUE(Arrives(recorder, platform::kFolderRemoved, a)) << Describe(recorder);
  EXPECT_NE(recorder.Find(kMsg, platform::kFileItemDeleted, file), nullptr) << Describe(recorder);
  EXPECT_NE(recorder.Find(kMsg, platform::kFolderRemoved, b), nullptr) << Describe(recorder);

  ASSERT_TRUE(CreateDirectoryW(a.c_str(), nullptr));
  std::wstring again = a + L"\\again.txt";
  ASSERT_TRUE(MakeFile(again));
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemCreated, again)) << Describe(recorder);
  // Each change is one message, not one per watch that saw it.
  size_t createdA = 0;
  for (const Received& m : recorder.received)
    createdA += m.wParam == platform::kFolderCreated && _wcsicmp(m.path.c_str(), a.c_str()) == 0;
  EXPECT_EQ(createdA, 2u) << Describe(recorder);
  DeleteFileW(again.c_str());
  RemoveDirectoryW(a.c_str());
  ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsg) >= 10; })) << Describe(recorder);
}

// Folders that were there before the registration are watched to the
// bottom, and a watched folder can be deleted at once.
TEST_F(FileChange, FoldersThatWereThereBeforeAreWatched) {
  std::wstring a = StartMenu() + L"\\Programs\\orlo-before";
  std::wstring b = a + L"\\inner";
  ASSERT_TRUE(CreateDirectoryW(a.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CreateDirectoryW(b.c_str(), nullptr));
  MessageRecorder late;
  ASSERT_TRUE(platform::FileChangeRegister(late.window(), kMsg, platform::kFileChangeAllEvents, true));
  std::wstring file = b + L"\\deep.txt";
  ASSERT_TRUE(MakeFile(file));
  EXPECT_TRUE(Arrives(late, platform::kFileItemCreated, file)) << Describe(late);
  ASSERT_TRUE(DeleteFileW(file.c_str()));
  ASSERT_TRUE(RemoveDirectoryW(b.c_str())) << GetLastError();
  ASSERT_TRUE(RemoveDirectoryW(a.c_str())) << "a watched folder is not held open: " << GetLastError();
  EXPECT_TRUE(Arrives(late, platform::kFolderRemoved, a)) << Describe(late);
  EXPECT_NE(late.Find(kMsg, platform::kFolderRemoved, b), nullptr) << Describe(late);
  EXPECT_EQ(late.Find(kMsg, platform::kFolderCreated, b), nullptr) << "what was there is not reported as new";
  platform::FileChangeDeregister(late.window());
}

// A shortcut made in the Start Menu's programs folder by another process,
// as an installer would, with the path the bar compares with the folder.
TEST_F(FileChange, ChangeByAnotherProcessUnderTheStartMenu) {
  std::wstring programs = StartMenu() + L"\\Programs";
  CreateDirectoryW(programs.c_str(), nullptr);
  std::wstring link = programs + L"\\orlo-notify.lnk";
  ASSERT_EQ(RunProcess(L"cmd.exe /c echo x > \"" + link + L"\""), 0);
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemCreated, link)) << Describe(recorder);
  const Received* got = recorder.Find(kMsg, platform::kFileItemCreated, link);
  EXPECT_EQ(got->path.compare(0, StartMenu().size(), StartMenu()), 0) << "the path begins with the folder's";
  ASSERT_EQ(RunProcess(L"cmd.exe /c del \"" + link + L"\""), 0);
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemDeleted, link)) << Describe(recorder);
}

// Only the events of the mask are posted.
TEST_F(FileChange, MaskSelectsTheEvents) {
  MessageRecorder foldersOnly;
  ASSERT_TRUE(platform::FileChangeRegister(foldersOnly.window(), kMsg, platform::kFolderCreated, true));
  std::wstring folder = Documents() + L"\\orlo-mask";
  std::wstring file = Documents() + L"\\orlo-mask.txt";
  ASSERT_TRUE(MakeFile(file));
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(Arrives(recorder, platform::kFolderCreated, folder));
  ASSERT_TRUE(Arrives(foldersOnly, platform::kFolderCreated, folder));
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemCreated, file));
  EXPECT_EQ(foldersOnly.Count(kMsg), 1u) << Describe(foldersOnly);
  platform::FileChangeDeregister(foldersOnly.window());
  DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
  ASSERT_TRUE(Arrives(recorder, platform::kFolderRemoved, folder));
}

// Another window still registered tells when the change has been seen.
TEST_F(FileChange, NothingAfterDeregistration) {
  MessageRecorder gone;
  ASSERT_TRUE(platform::FileChangeRegister(gone.window(), kMsg, platform::kFileChangeAllEvents, true));
  platform::FileChangeDeregister(gone.window());
  std::wstring file = Documents() + L"\\orlo-after.txt";
  ASSERT_TRUE(MakeFile(file));
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemCreated, file));
  DeleteFileW(file.c_str());
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemDeleted, file));
  EXPECT_EQ(gone.Count(kMsg), 0u) << Describe(gone);
}

// Messages still queued when the window deregisters are taken back and
// their records freed.
TEST_F(FileChange, DeregistrationFreesQueuedRecords) {
  MessageRecorder quiet;
  ASSERT_TRUE(platform::FileChangeRegister(quiet.window(), kMsg, platform::kFileChangeAllEvents, true));
  std::wstring file = Documents() + L"\\orlo-queued.txt";
  ASSERT_TRUE(MakeFile(file));
  ASSERT_TRUE(WaitHandlingOnly(recorder.window(), [&] {
    return recorder.Find(kMsg, platform::kFileItemCreated, file) && quiet.Queued(kMsg);
  }));
  EXPECT_EQ(platform::FileChangeOutstandingRecords(), 1u) << "the quiet window's record";
  platform::FileChangeDeregister(quiet.window());
  EXPECT_EQ(platform::FileChangeOutstandingRecords(), 0u);
  EXPECT_FALSE(quiet.Queued(kMsg));
  DeleteFileW(file.c_str());
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemDeleted, file));
  EXPECT_EQ(quiet.Count(kMsg), 0u);
}

// A window destroyed while registered, with a message still queued: nothing
// crashes, its records are freed, the other registrations go on.
TEST_F(FileChange, DestroyedWindowNeitherCrashesNorLeaks) {
  auto doomed = std::make_unique<MessageRecorder>();
  HWND doomedWindow = doomed->window();
  ASSERT_TRUE(platform::FileChangeRegister(doomedWindow, kMsg, platform::kFileChangeAllEvents, true));
  std::wstring first = Documents() + L"\\orlo-doomed-1.txt";
  ASSERT_TRUE(MakeFile(first));
  ASSERT_TRUE(WaitHandlingOnly(recorder.window(), [&] {
    return recorder.Find(kMsg, platform::kFileItemCreated, first) && doomed->Queued(kMsg);
  }));
  doomed.reset();  // destroys the window, still registered
  std::wstring second = Documents() + L"\\orlo-doomed-2.txt";
  ASSERT_TRUE(MakeFile(second));
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemCreated, second));
  EXPECT_TRUE(WaitUntil([] { return platform::FileChangeOutstandingRecords() == 0; }))
      << platform::FileChangeOutstandingRecords() << " records left";
  platform::FileChangeDeregister(doomedWindow);
  DeleteFileW(first.c_str());
  DeleteFileW(second.c_str());
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemDeleted, second));
}

TEST_F(FileChange, FreeIgnoresNullAndUnknownRecords) {
  platform::FileChangeFreeRecord(static_cast<const platform::FileChangeRecord*>(nullptr));
  platform::FileChangeRecord stray{};
  platform::FileChangeFreeRecord(&stray);
  recorder.freeRecords = false;
  std::wstring file = Documents() + L"\\orlo-free.txt";
  ASSERT_TRUE(MakeFile(file));
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemCreated, file));
  EXPECT_EQ(platform::FileChangeOutstandingRecords(), 1u);
  LPARAM record = recorder.Find(kMsg, platform::kFileItemCreated, file)->lParam;
  platform::FileChangeFreeRecord(record);
  EXPECT_EQ(platform::FileChangeOutstandingRecords(), 0u);
  platform::FileChangeFreeRecord(record);  // a second free is ignored
  recorder.freeRecords = true;
  DeleteFileW(file.c_str());
  ASSERT_TRUE(Arrives(recorder, platform::kFileItemDeleted, file));
}

}  // namespace
