// orlo: the bar's exception list.
#include "bar/tasks/ExceptionList.h"

#include <memory>

namespace orlo {

namespace {

// Null means the list is not loaded, either before first use or after a drop.
std::unique_ptr<ExceptionList>& Holder() {
  static std::unique_ptr<ExceptionList> list;
  return list;
}

}  // namespace

ExceptionList& GetExceptionList() {
  auto& list = Holder();
  if (!list) {
    list = std::make_unique<ExceptionList>();
    // The result of Load is not checked: whatever list it leaves is kept and not read again until
    // DropExceptionList.
    list->Load(ExceptionList::DefaultPath());
  }
  return *list;
}

// A reference got from GetExceptionList dangles after this, so fetch it again.
void DropExceptionList() { Holder().reset(); }

// With no list in memory, this loads the file before writing it back.
bool SaveExceptionList() { return GetExceptionList().Save(ExceptionList::DefaultPath()); }

const Exception* FindException(std::wstring_view programPath) { return GetExceptionList().Find(programPath); }

int FindExceptionIndex(std::wstring_view programPath) { return GetExceptionList().FindIndex(programPath); }

uint32_t TaskFlags(std::wstring_view programPath) {
  const Exception* e = FindException(programPath);
  return e ? e->flags : kNoExceptionFlags;
}

}  // namespace orlo
