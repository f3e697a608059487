// orlo: the start menu's icon loader thread.
#include "bar/startmenu/IconWorker.h"

#include <objbase.h>

namespace orlo {

namespace {

// Loads missing icons on a background thread and then asks a window to repaint. Start notes the
// entries to handle in jobs_ and launches ThreadMain, which has Run work through them. The entries
// are reached by raw pointer, so they must outlive the thread, which the destructor ends by
// cancelling and waiting. The counter of live threads is shared by all workers, hence atomic.
std::atomic<long> g_running{0};

}  // namespace

bool IconWorker::Wanted(const MenuItem& folder) {
  return !folder.children.empty() && !folder.children.back()->HasIcon();
}

long IconWorker::Running() { return g_running.load(); }

std::unique_ptr<IconWorker> IconWorker::Start(const MenuItem& folder, HWND window, const RECT& rect, bool bigIcons) {
  std::unique_ptr<IconWorker> worker(new IconWorker);
  for (const auto& child : folder.children) {
    if (child->HasIcon()) continue;
    worker->jobs_.push_back({child.get(), child->IsFolder() && child->kind != MenuItemKind::FileSystem});
  }
  worker->folder_ = &folder;
  worker->window_.store(window);
  worker->rect_ = rect;
  worker->bigIcons_ = bigIcons;
  g_running.fetch_add(1);
  // Created suspended so that the handle and the priority are in place before the first job. The
  // count is already raised, because the thread lowers it when it ends.
  HANDLE thread = CreateThread(nullptr, 0, &IconWorker::ThreadMain, worker.get(), CREATE_SUSPENDED, nullptr);
  if (!thread) {
    g_running.fetch_sub(1);
    worker->finished_.store(true);
    return nullptr;
  }
  worker->thread_.reset(thread);
  SetThreadPriority(thread, kIconWorkerPriority);
  ResumeThread(thread);
  return worker;
}

IconWorker::~IconWorker() {
  Cancel();
  Wait();
}

void IconWorker::Wait() {
  if (thread_) WaitForSingleObject(thread_.get(), INFINITE);
}

DWORD WINAPI IconWorker::ThreadMain(void* self) {
  auto* worker = static_cast<IconWorker*>(self);
  // The shell resolves shortcuts through COM objects.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  worker->Run();
  if (SUCCEEDED(com)) CoUninitialize();
  worker->finished_.store(true);
  g_running.fetch_sub(1);
  return 0;
}

void IconWorker::Run() {
  for (const Job& job : jobs_) {
    if (cancelled_.load()) return;
    // The entry may have got its icon since Start looked.
    if (job.item->HasIcon()) continue;
    if (job.ownFolder)
      job.item->SetIcon(MakeFolderIcon(bigIcons_));
    else
      LoadIcon(*job.item, bigIcons_);
  }
  HWND window = window_.load();
  if (window && !cancelled_.load()) InvalidateRect(window, wholeWindow_.load() ? nullptr : &rect_, FALSE);
}

}  // namespace orlo
