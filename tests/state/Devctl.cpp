/*
 * Runs the device's devctl.exe and gathers its exit code and both output streams. RunDevctl hands
 * the write ends of two PipeReaders to the new process, starts the readers, waits while pumping
 * messages, then joins the readers for the text. ScreenOfNewProcess parses one such run.
 */
#include "state/Devctl.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/Handles.h"
#include "support/DeviceHarness.h"

namespace testing_device {

namespace {

// Reads a pipe to its end on a thread of its own, so that a full pipe never
// stalls the program.
class PipeReader {
 public:
  PipeReader() {
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    CreatePipe(read_.put(), write_.put(), &sa, 0);
    // Both ends were created inheritable; the child should get only the write end.
    SetHandleInformation(read_.get(), HANDLE_FLAG_INHERIT, 0);
  }
  HANDLE writeEnd() const { return write_.get(); }
  // Call this only after the process is created, since it closes the write end. ReadFile reports
  // the end of the pipe once no write handle is left, so one kept here would make Finish wait
  // forever.
  void Start() {
    write_.reset();  // the child holds its own copy
    thread_ = std::thread([this] {
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(read_.get(), buffer, sizeof(buffer), &got, nullptr) && got) text_.append(buffer, got);
    });
  }
  std::string Finish() {
    if (thread_.joinable()) thread_.join();
    return text_;
  }

 private:
  platform::UniqueHandle read_, write_;
  std::thread thread_;
  std::string text_;
};

}  // namespace

DevctlResult RunDevctl(const std::wstring& arguments) {
  DevctlResult result;
  PipeReader out, err;
  std::wstring program = L"C:\\windows\\devctl.exe";
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW si{sizeof(si)};
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out.writeEnd();
  si.hStdError = err.writeEnd();
  PROCESS_INFORMATION pi{};
  result.started = StartDeviceProgram(program.c_str(), commandLine, true, CREATE_NO_WINDOW, si, pi);
  out.Start();
  err.Start();
  // With no child, Start closed the last write ends, so both readers end at once and can be
  // joined.
  if (!result.started) {
    out.Finish();
    err.Finish();
    return result;
  }
  CloseHandle(pi.hThread);
  platform::UniqueHandle process(pi.hProcess);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    // Wakes for messages too, so this thread's windows keep responding; the 100 ms limit lets the
    // deadline be checked again.
    DWORD wait = MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 100, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) {
      result.finished = true;
      break;
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Ending the child also closes its pipe ends, which the readers joined below wait for.
  if (!result.finished) TerminateProcess(process.get(), 0xDEAD);
  GetExitCodeProcess(process.get(), &result.exitCode);
  // Console output ends lines with CR LF; the tests compare lines by LF.
  auto lines = [](std::string text) {
    std::erase(text, '\r');
    return text;
  };
  result.out = lines(out.Finish());
  result.err = lines(err.Finish());
  return result;
}

SIZE ScreenOfNewProcess() {
  DevctlResult r = RunDevctl(L"screen");
  int w = 0, h = 0, dpi = 0;
  // Output "240x320 96" gives 240 by 320; the third number must parse but is not returned.
  if (r.exitCode != 0 || std::sscanf(r.out.c_str(), "%dx%d %d", &w, &h, &dpi) != 3) return {0, 0};
  return {w, h};
}

}  // namespace testing_device
