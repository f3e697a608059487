// orlocfg: the process's ConfigApp.
#include "config/frame/ConfigApp.h"

#include <memory>

namespace config {

namespace {

std::unique_ptr<ConfigApp>& Instance() {
  static std::unique_ptr<ConfigApp> app;
  return app;
}

}  // namespace

void ConfigApp::LoadLanguage(const std::wstring& fileName) {
  texts_.LoadLanguage(fileName, kConfigTextCount - 1, true);
}

const std::wstring& ConfigApp::Text(int id) const { return texts_.GetText(id); }

void ConfigApp::EndRun(const std::wstring& text) {
  if (!pendingError_.empty()) return;
  pendingError_ = text.empty() ? L"Error" : text;
  // Ends the sheet's loop and every dialog's above it.
  PostQuitMessage(0);
}

ConfigApp& GetConfigApp() {
  auto& app = Instance();
  if (!app) app = std::make_unique<ConfigApp>();
  return *app;
}

void DestroyConfigApp() { Instance().reset(); }

}  // namespace config
