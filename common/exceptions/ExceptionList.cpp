// The task manager's exception list and its file ignore.txt.
#include "common/exceptions/ExceptionList.h"

#include <cwchar>
#include <exception>
#include <memory>

#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"

namespace common {

namespace {

constexpr wchar_t kSection[] = L"ignore";
constexpr wchar_t kKey[] = L"app";

// Field n (0-based) of a value made of double-quoted fields: the text
// between quote 2n+1 and quote 2n+2; whatever lies between fields (the
// commas) is ignored; a missing field is empty.
std::wstring_view QuotedField(std::wstring_view value, size_t n) {
  size_t open = std::wstring_view::npos;
  size_t from = 0;
  for (size_t quote = 0; quote <= 2 * n; ++quote) {
    open = value.find(L'"', from);
    if (open == std::wstring_view::npos) return {};
    from = open + 1;
  }
  size_t close = value.find(L'"', from);
  if (close == std::wstring_view::npos) return {};
  return value.substr(from, close - from);
}

std::wstring Quoted(const Exception& e) {
  return L"\"" + e.name + L"\",\"" + std::to_wstring(static_cast<int>(e.flags)) + L"\"";
}

}  // namespace

std::wstring ExceptionList::DefaultPath() { return ProgramFolder() + L"settings\\ignore.txt"; }

void ExceptionList::Load(const std::wstring& path) {
  items_.clear();
  try {
    auto root = MakeRoot();
    IniFile::Load(*root, path);
    Read(*root);
  } catch (const std::exception&) {
    // Unreadable (missing, locked, too large to hold): no exceptions.
    items_.clear();
  }
}

void ExceptionList::Read(const IniNode& root) {
  items_.clear();
  const IniNode* section = IniFile::FindSection(root, kSection);
  if (!section) return;
  for (const auto& line : section->children()) {
    if (line->IsSection() || line->name() != kKey || !line->value()) continue;
    std::wstring_view value = *line->value();
    Exception e;
    e.name = std::wstring(QuotedField(value, 0).substr(0, kExceptionNameUnits));
    e.flags = static_cast<uint32_t>(ReadNumber(QuotedField(value, 1)));
    Add(std::move(e));
  }
}

std::unique_ptr<IniNode> ExceptionList::BuildTree() const {
  auto root = MakeRoot();
  IniNode* section = root->AppendSection(kSection);
  for (const Exception& e : items_) section->AppendEntry(kKey, Quoted(e));
  return root;
}

bool ExceptionList::Save(const std::wstring& path) const { return IniFile::Save(*BuildTree(), path); }

int ExceptionList::FindIndex(std::wstring_view programPath) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (programPath.find(items_[i].name) != std::wstring_view::npos) return static_cast<int>(i);
  return -1;
}

const Exception* ExceptionList::Find(std::wstring_view programPath) const {
  int index = FindIndex(programPath);
  return index < 0 ? nullptr : &items_[static_cast<size_t>(index)];
}

bool ExceptionList::Add(Exception exception) {
  // A name may not hold the quote that delimits it in the file.
  if (exception.name.empty() || exception.name.find(L'"') != std::wstring::npos) return false;
  items_.push_back(std::move(exception));
  return true;
}

void ExceptionList::RemoveAt(size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ExceptionList::SetFlags(size_t index, uint32_t flags) {
  if (index < items_.size()) items_[index].flags = flags;
}

}  // namespace common
