// devctl.exe: the "contact" command (see ContactCommand.h):
//   contact add --name N [--mobile X] [--work Y] [--home Z] [--photo FILE]
//       prints the new contact's identifier
//   contact remove OID
//   contact list
//       one line per contact: identifier, name, mobile, work and home
//       number (empty when absent) and the photo's size in bytes, separated
//       by tabs, in UTF-8
// The photo's bytes are copied into the store, so the file may go later.
#include "ContactCommand.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "Arguments.h"
#include "platform/PimStore.h"

namespace devctl {

namespace {

namespace pim = platform::pim;
using Args = std::vector<std::wstring>;

constexpr int kUsageError = 2;
constexpr int kDeviceError = 1;

// Converts in two passes: the first call only measures, the second fills a string of that size.
// The length is passed explicitly, so no terminating zero is counted. Empty text returns early
// because WideCharToMultiByte treats a length of 0 as an error.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 0, '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

// Hands the code back so that a caller can print and return in one statement.
int Say(int code, const std::wstring& message) {
  std::fprintf(stderr, "devctl: %s\n", Utf8(message).c_str());
  return code;
}

// The option words of "contact add" and the field each fills.
struct AddOption {
  const wchar_t* word;
  std::optional<std::wstring> value;
};

// Reads the words as option and value pairs, then checks the whole contact, and only then touches
// the store, so a usage error leaves it unchanged.
int Add(const Args& a) {
  // The order matters: the code below takes the name from index 0, the numbers from index 1
  // onwards and the photo from index 4.
  AddOption options[] = {{L"--name", {}}, {L"--mobile", {}}, {L"--work", {}}, {L"--home", {}}, {L"--photo", {}}};
  for (size_t i = 0; i < a.size(); i += 2) {
    AddOption* option = nullptr;
    for (AddOption& o : options)
      if (a[i] == o.word) option = &o;
    if (!option)
      return Say(kUsageError, L"unknown option '" + a[i] + L"' (contact add takes --name, --mobile, --work, --home, --photo)");
    if (i + 1 >= a.size()) return Say(kUsageError, L"'" + a[i] + L"' needs a value");
    // The optional is set even by an empty value, so a repeated option is refused whatever its
    // first value was.
    if (option->value) return Say(kUsageError, L"'" + a[i] + L"' is given twice");
    option->value = a[i + 1];
  }
  if (!options[0].value) return Say(kUsageError, L"contact add needs --name NAME");

  pim::NewContact contact;
  contact.name = *options[0].value;
  // Kind 0 takes options[1], the --mobile value, so the number options must stand in the order of
  // the store's kinds. An option not given stays nullopt.
  for (size_t kind = 0; kind < pim::kNumberKinds; ++kind) contact.numbers[kind] = options[1 + kind].value;
  if (options[4].value) {
    std::wstring error;
    if (options[4].value->empty()) return Say(kUsageError, L"'--photo' needs a file");
    if (!pim::ReadPhotoFile(*options[4].value, contact.photo, error)) return Say(kUsageError, error);
  }
  if (auto problem = pim::CheckNewContact(contact)) return Say(kUsageError, *problem);

  std::wstring error;
  uint32_t oid = pim::AddContact(contact, error);
  // The identifier 0 stands for failure, with the reason in error.
  if (oid == 0) return Say(kDeviceError, L"the contact was not added: " + error);
  std::printf("%lu\n", static_cast<unsigned long>(oid));
  return 0;
}

int Remove(const Args& a) {
  // Past the empty case a size other than 1 means at least two words, so a[1] exists for the
  // message.
  if (a.size() != 1)
    return Say(kUsageError, a.empty() ? L"contact remove is missing the identifier" : L"too many arguments: '" + a[1] + L"'");
  auto oid = ParseNumber(a[0], pim::kFirstOid, pim::kLastOid);
  if (!oid)
    return Say(kUsageError, L"the contact identifier must be a number from 1 to " + std::to_wstring(pim::kLastOid) +
                                L", not '" + a[0] + L"'");
  switch (pim::RemoveContact(static_cast<uint32_t>(*oid))) {
    case pim::RemoveResult::kRemoved:
      return 0;
    case pim::RemoveResult::kNoSuchContact:
      return Say(kDeviceError, L"no contact with the identifier " + a[0]);
    case pim::RemoveResult::kFailed:
      break;
  }
  return Say(kDeviceError, L"the contact store cannot be changed");
}

int List(const Args& a) {
  if (!a.empty()) return Say(kUsageError, L"too many arguments: '" + a[0] + L"'");
  // Asked before listing, so an unreachable store gives a message and exit code 1, while a store
  // without contacts prints nothing and returns 0.
  if (!pim::StoreAvailable()) return Say(kDeviceError, L"the contact store cannot be reached");
  for (const pim::ContactSummary& c : pim::ListContacts()) {
    std::string line = std::to_string(c.oid) + "\t" + Utf8(c.name);
    // An absent number still adds its tab, which keeps the later columns in place for scripts that
    // split the line.
    for (const auto& number : c.numbers) line += "\t" + (number ? Utf8(*number) : std::string());
    line += "\t" + std::to_string(c.photoBytes) + "\n";
    std::fputs(line.c_str(), stdout);
  }
  return 0;
}

}  // namespace

int RunContactCommand(const Args& args) {
  if (args.empty()) return Say(kUsageError, L"'contact' is missing arguments: add, remove or list");
  // The empty case has returned above, so begin() + 1 is valid; a lone "list" gives an empty rest.
  const Args rest(args.begin() + 1, args.end());
  if (args[0] == L"add") return Add(rest);
  if (args[0] == L"remove") return Remove(rest);
  if (args[0] == L"list") return List(rest);
  return Say(kUsageError, L"unknown contact command '" + args[0] + L"' (add, remove or list)");
}

}  // namespace devctl
