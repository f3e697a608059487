// The device's contact store: contacts added, listed and removed through the
// remote control (a process of its own) and through the store's calls in
// this process, read back as contact items with their properties and photo
// streams; identifiers; broken registry entries; an unreachable store.
#include <gtest/gtest.h>
#include <wincodec.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <thread>

#include "contacts/ContactTesting.h"
#include "platform/HostileImages.h"
#include "platform/DeviceState.h"
#include "platform/PimStore.h"
#include "platform/Registry.h"
#include "state/Devctl.h"

namespace {

namespace pim = platform::pim;
using namespace testing_contacts;
using testing_device::RunDevctl;

// Each test starts and ends with the store's registry key deleted, so identifiers count up from
// pim::kFirstOid again. The key lies under HKEY_LOCAL_MACHINE and is shared by every process on
// the machine, so two runs of these tests at once would clear each other's contacts. The helpers
// take two routes to the same data: DevctlAdd and DevctlList start a separate process, while Item
// goes through the calls in this one. A test that writes by one route and reads by the other shows
// that nothing is kept only in a process's memory.
class ContactStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // COM is needed on this thread for the WIC calls. S_FALSE, given when COM was already
    // initialised, also passes and still has to be balanced by the CoUninitialize in TearDown.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ClearStore();
  }
  void TearDown() override {
    // Clearing again here also drops the mark SetStoreUnavailable leaves in the same key, even
    // when a failed ASSERT ended the test before it was reset.
    ClearStore();
    CoUninitialize();
  }

  // The item through the application object, as the shell gets it.
  static std::unique_ptr<pim::ContactItem> Item(uint32_t oid) {
    // Null can mean no application, a refused logon or no such contact. A test that expects null
    // should therefore know that the store can be reached.
    auto app = pim::Application::Create();
    if (!app || !app->Logon(nullptr)) return nullptr;
    return app->GetItemFromOid(oid);
  }

  // Turns a false return from GetString into nullopt, so a missing property never compares equal
  // to one holding an empty string.
  static std::optional<std::wstring> Property(const pim::ContactItem& item, uint32_t tag) {
    std::wstring text;
    if (!item.GetString(tag, text)) return std::nullopt;
    return text;
  }

  // devctl contact add with the arguments; the identifier it printed.
  static uint32_t DevctlAdd(const std::wstring& arguments) {
    // The checks here are EXPECT and not ASSERT, because ASSERT can only be used in functions that
    // return void. After a failure the caller still gets a value, which is 0 if no number was
    // printed.
    auto r = RunDevctl(L"contact add " + arguments);
    EXPECT_TRUE(r.started && r.finished) << "devctl did not run to its end";
    EXPECT_EQ(r.exitCode, 0u) << r.err << r.out;
    unsigned long oid = 0;
    char end = 0;
    // Two conversions must succeed: the number and the character right after it. "7\n" gives 7 and
    // a line feed, while a bare "7" converts only one and fails the check.
    EXPECT_EQ(std::sscanf(r.out.c_str(), "%lu%c", &oid, &end), 2) << r.out;
    EXPECT_EQ(end, '\n');
    return static_cast<uint32_t>(oid);
  }

  static std::vector<std::string> DevctlList() {
    auto r = RunDevctl(L"contact list");
    EXPECT_TRUE(r.started && r.finished) << "devctl did not run to its end";
    EXPECT_EQ(r.exitCode, 0u) << r.err << r.out;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    // getline drops the line feeds, and output with nothing in it gives an empty vector, which is
    // how the tests recognise an empty listing.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(ContactStore, DevctlAddsListsAndRemovesAndThisProcessSeesIt) {
  const uint32_t ann = DevctlAdd(L"--name \"Ann Lee\" --mobile \"+44 7700 900123\" --home 0161-555");
  const uint32_t bob = DevctlAdd(L"--work \"(030) 1234\" --name Bob");
  ASSERT_NE(ann, 0u);
  ASSERT_NE(bob, 0u);
  EXPECT_NE(ann, bob);

  // The fields are identifier, name, mobile, work, home and photo size in bytes, separated by
  // tabs. A missing number keeps its place as an empty field, so Bob has two tabs between his name
  // and his work number.
  EXPECT_EQ(DevctlList(), (std::vector<std::string>{std::to_string(ann) + "\tAnn Lee\t+44 7700 900123\t\t0161-555\t0",
                                                    std::to_string(bob) + "\tBob\t\t(030) 1234\t\t0"}));

  auto item = Item(ann);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Property(*item, pim::kTagDisplayName), L"Ann Lee");
  EXPECT_EQ(Property(*item, pim::kTagMobileNumber), L"+44 7700 900123");
  EXPECT_EQ(Property(*item, pim::kTagWorkNumber), std::nullopt);
  EXPECT_EQ(Property(*item, pim::kTagHomeNumber), L"0161-555");

  auto r = RunDevctl(L"contact remove " + std::to_wstring(ann));
  EXPECT_EQ(r.exitCode, 0u) << r.err;
  EXPECT_EQ(Item(ann), nullptr) << "a removed contact is gone for every process";
  EXPECT_EQ(DevctlList(), (std::vector<std::string>{std::to_string(bob) + "\tBob\t\t(030) 1234\t\t0"}));
  // Removing the same identifier twice is an error with exit code 1. Refused input to contact add
  // gives 2 instead, as RefusedContactsLeaveTheStoreAsItWas checks.
  r = RunDevctl(L"contact remove " + std::to_wstring(ann));
  EXPECT_EQ(r.exitCode, 1u);
  EXPECT_NE(r.err.find("no contact"), std::string::npos) << r.err;
}

TEST_F(ContactStore, ContactsAddedHereAreSeenByDevctlAndRemovedForIt) {
  const uint32_t oid = Add(L"Émile Zoë", L"123", nullptr, L"456");
  ASSERT_NE(oid, 0u);
  // The listing is compared as UTF-8, which is what Narrow makes of the wide name.
  EXPECT_EQ(DevctlList(), (std::vector<std::string>{std::to_string(oid) + "\t" + Narrow(L"Émile Zoë") + "\t123\t\t456\t0"}));
  EXPECT_EQ(pim::RemoveContact(oid), pim::RemoveResult::kRemoved);
  EXPECT_TRUE(DevctlList().empty());
  EXPECT_EQ(pim::RemoveContact(oid), pim::RemoveResult::kNoSuchContact);
}

TEST_F(ContactStore, NamesOutsideAsciiCrossTheCommandLine) {
  const uint32_t oid = DevctlAdd(L"--name \"Jürgen Ørsted\"");
  auto item = Item(oid);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Property(*item, pim::kTagDisplayName), L"Jürgen Ørsted");
}

TEST_F(ContactStore, GetStringAnswersPresentAndMissingProperties) {
  struct Case {
    const wchar_t *mobile, *work, *home;
    // Empty when the contact has no number at all.
    std::optional<std::wstring> any;  // what the chooser's tag reads
  };
  // The rows fix the order in which the tag for any number looks: mobile first, then work, then
  // home. With work "2" and home "3" but no mobile it reads "2", and only a contact with nothing
  // but a home number reads "3".
  const Case cases[] = {
      {L"1", L"2", L"3", L"1"},
      {nullptr, L"2", L"3", L"2"},
      {nullptr, nullptr, L"3", L"3"},
      {nullptr, L"2", nullptr, L"2"},
      {nullptr, nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mobile " << (c.mobile != nullptr) << " work " << (c.work != nullptr)
                                    << " home " << (c.home != nullptr));
    // The store is not cleared between rows, so the contacts pile up under the same name, and each
    // row reads its own back by identifier.
    const uint32_t oid = Add(L"Someone", c.mobile, c.work, c.home);
    ASSERT_NE(oid, 0u);
    auto item = Item(oid);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Property(*item, pim::kTagDisplayName), L"Someone");
    // The order has to match pim::kNumberTags, since one index runs through both arrays.
    const wchar_t* numbers[] = {c.mobile, c.work, c.home};
    for (size_t kind = 0; kind < pim::kNumberKinds; ++kind)
      EXPECT_EQ(Property(*item, pim::kNumberTags[kind]),
                numbers[kind] ? std::optional<std::wstring>(numbers[kind]) : std::nullopt);
    EXPECT_EQ(Property(*item, pim::kTagAnyNumber), c.any);
    EXPECT_EQ(Property(*item, pim::kTagPicture), std::nullopt) << "the photo is no string";
    EXPECT_EQ(Property(*item, 0x3A08001F), std::nullopt) << "a tag the store does not keep";
  }
}

TEST_F(ContactStore, PhotoStreamHoldsTheFileBytesAfterTheFileIsGone) {
  TempFile png(L"contact-photo.png");
  ASSERT_TRUE(WritePng(png.path(), 6, 4, RGB(200, 30, 40)));
  const std::vector<BYTE> bytes = ReadBytes(png.path());
  // A PNG signature alone takes 8 bytes, so this rules out a file that could not be read, which
  // ReadBytes gives back as an empty vector, as well as one with no image data.
  ASSERT_GT(bytes.size(), 8u);
  const uint32_t oid = DevctlAdd(L"--name Pat --mobile 5 --photo \"" + png.path() + L"\"");
  // With the file gone before anything is read back, the bytes can only come from the store and
  // not from a remembered path.
  ASSERT_TRUE(DeleteFileW(png.path().c_str()));

  EXPECT_EQ(DevctlList(), (std::vector<std::string>{std::to_string(oid) + "\tPat\t5\t\t\t" + std::to_string(bytes.size())}));
  auto item = Item(oid);
  ASSERT_NE(item, nullptr);
  auto stream = item->OpenPicture();
  ASSERT_TRUE(stream);
  EXPECT_EQ(StreamSize(stream.get()), bytes.size());
  // StreamBytes leaves the stream at its end, where a decoder would find nothing, so the decoding
  // below opens the picture anew.
  EXPECT_EQ(StreamBytes(stream.get()), bytes);

  // The imaging path decodes it straight from the stream.
  stream = item->OpenPicture();
  ASSERT_TRUE(stream);
  platform::ComPtr<IWICImagingFactory> factory;
  ASSERT_TRUE(SUCCEEDED(
      CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))));
  platform::ComPtr<IWICBitmapDecoder> decoder;
  ASSERT_TRUE(SUCCEEDED(
      factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())));
  platform::ComPtr<IWICBitmapFrameDecode> frame;
  ASSERT_TRUE(SUCCEEDED(decoder->GetFrame(0, frame.put())));
  // The size given to WritePng must come back, which shows that the decoder understood the stream
  // and did not merely accept its signature.
  UINT w = 0, h = 0;
  frame->GetSize(&w, &h);
  EXPECT_EQ(w, 6u);
  EXPECT_EQ(h, 4u);
}

TEST_F(ContactStore, AContactWithoutPhotoGivesAnEmptyStream) {
  const uint32_t oid = Add(L"No Photo", L"1");
  auto item = Item(oid);
  ASSERT_NE(item, nullptr);
  auto stream = item->OpenPicture();
  // The stream itself must exist. A null one is kept for failures, as the next test shows, so
  // callers can tell "no photo" from "could not read".
  ASSERT_TRUE(stream);
  EXPECT_EQ(StreamSize(stream.get()), 0u);
  EXPECT_TRUE(StreamBytes(stream.get()).empty());
}

TEST_F(ContactStore, AContactRemovedAfterItsItemWasGotHasNoPicture) {
  const uint32_t oid = Add(L"Gone Soon", L"1");
  auto item = Item(oid);
  ASSERT_NE(item, nullptr);
  // The item was fetched while the contact still existed, so OpenPicture can only fail if it looks
  // in the store when it is called and not when the item is made.
  ASSERT_EQ(pim::RemoveContact(oid), pim::RemoveResult::kRemoved);
  EXPECT_FALSE(item->OpenPicture()) << "a failure, not an empty photo";
}

TEST_F(ContactStore, IdentifiersThatAreNoContactGiveNoItem) {
  const uint32_t oid = Add(L"Kept", L"1");
  ASSERT_NE(oid, 0u);
  auto app = pim::Application::Create();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->GetItemFromOid(oid), nullptr) << "not before logging on";
  ASSERT_TRUE(app->Logon(nullptr));
  EXPECT_NE(app->GetItemFromOid(oid), nullptr);
  // Zero, the identifier that would be handed out next, and the largest 32-bit value: none of them
  // belongs to a contact here.
  for (uint32_t none : {0u, oid + 1, 0xFFFFFFFFu}) EXPECT_EQ(app->GetItemFromOid(none), nullptr) << none;
  // The application object is the one that found the contact a moment ago, so a lookup must not
  // answer from a copy taken at logon.
  ASSERT_EQ(pim::RemoveContact(oid), pim::RemoveResult::kRemoved);
  EXPECT_EQ(app->GetItemFromOid(oid), nullptr);
}

// The next identifier cannot be worked out from the contacts present, because the highest may just
// have been removed. With A, B and C as 1, 2 and 3, D must still get more than 3 although the
// store is empty by then.
TEST_F(ContactStore, IdentifiersAreNeverReusedAfterRemoval) {
  const uint32_t first = Add(L"A");
  const uint32_t second = Add(L"B");
  ASSERT_NE(first, 0u);
  EXPECT_GT(second, first);
  ASSERT_EQ(pim::RemoveContact(second), pim::RemoveResult::kRemoved);
  const uint32_t third = Add(L"C");
  EXPECT_GT(third, second);
  // Nor after the removal of every contact.
  ASSERT_EQ(pim::RemoveContact(first), pim::RemoveResult::kRemoved);
  ASSERT_EQ(pim::RemoveContact(third), pim::RemoveResult::kRemoved);
  EXPECT_GT(Add(L"D"), third);
}

TEST_F(ContactStore, ProcessesAddingAtOnceGetDistinctIdentifiers) {
  constexpr int kProcesses = 6;
  // Sized before the threads start, so each one writes only its own element and no lock is needed.
  // The loop counter is captured by value because it moves on while the threads run.
  std::vector<uint32_t> oids(kProcesses);
  std::vector<std::thread> threads;
  for (int i = 0; i < kProcesses; ++i)
    threads.emplace_back([&, i] {
      auto r = RunDevctl(L"contact add --name Racer" + std::to_wstring(i) + L" --mobile " + std::to_wstring(i));
      // A failed run is recorded as 0, which is no contact's identifier, and shows up in the count
      // of zeros below.
      oids[i] = r.exitCode == 0 ? static_cast<uint32_t>(std::strtoul(r.out.c_str(), nullptr, 10)) : 0;
    });
  // The identifiers may be read only once every thread has finished writing.
  for (auto& t : threads) t.join();
  std::set<uint32_t> distinct(oids.begin(), oids.end());
  EXPECT_EQ(distinct.size(), size_t(kProcesses));
  // Checked apart from the number of distinct values, because a single failed run would add one 0
  // and still leave six distinct ones.
  EXPECT_EQ(distinct.count(0), 0u);
  auto listed = pim::ListContacts();
  ASSERT_EQ(listed.size(), size_t(kProcesses));
  for (const auto& c : listed) {
    // Cuts off the five letters of "Racer", so "Racer4" gives 4. The processes finish in no fixed
    // order, so a contact is matched to its process by name and not by its place in the list.
    const int i = std::stoi(c.name.substr(5));
    EXPECT_EQ(c.oid, oids[i]) << "each process got its own contact's identifier";
    EXPECT_EQ(c.numbers[0], std::to_wstring(i));
  }
}

TEST_F(ContactStore, RefusedContactsLeaveTheStoreAsItWas) {
  TempFile text(L"not-an-image.png");
  ASSERT_TRUE(WriteBytes(text.path(), {'h', 'e', 'l', 'l', 'o'}));
  TempFile big(L"huge.png");
  // One byte over the limit and starting with a PNG signature, so that the refusal must come from
  // the size and not from an unknown format.
  std::vector<BYTE> huge(pim::kMaxPhotoBytes + 1, 0);
  std::copy_n("\x89PNG\r\n\x1A\n", 8, huge.begin());
  ASSERT_TRUE(WriteBytes(big.path(), huge));
  TempFile empty(L"empty.png");
  ASSERT_TRUE(WriteBytes(empty.path(), {}));

  struct Case {
    std::wstring args;
    // A part of the message expected on the error output, enough to tell which rule refused the
    // contact.
    const char* says;
  };
  // Every row breaks one rule and is otherwise acceptable, so the message shows that this rule was
  // the one applied. In the work number the backslash keeps the quote inside the argument, which
  // reaches devctl as 12" -x.
  const Case cases[] = {
      {L"--name \"\"", "name is empty"},
      {L"--name \"   \"", "only spaces"},
      {L"--name " + std::wstring(pim::kMaxNameLength + 1, L'x'), "longer than"},
      {L"--name A --mobile \"\"", "number is empty"},
      {L"--name A --work \"12\\\" -x\"", "other characters"},
      {L"--name A --home 0800-CALL-ME", "other characters"},
      {L"--name A --photo \"" + text.path() + L"\"", "no PNG, JPEG, GIF or BMP"},
      {L"--name A --photo \"" + big.path() + L"\"", "larger than"},
      {L"--name A --photo \"" + empty.path() + L"\"", "empty"},
      {L"--name A --photo C:\\no\\such\\photo.png", "cannot be read"},
  };
  // Takes identifier 1 in the cleared store. If the ten refusals below use up none, the contact
  // added at the end gets 2.
  const uint32_t kept = Add(L"Kept", L"1");
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.args));
    auto r = RunDevctl(L"contact add " + c.args);
    // Exit code 2 stands for input that was refused. A store that fails gives 1, even for a
    // contact that would be accepted.
    EXPECT_EQ(r.exitCode, 2u);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  auto listed = pim::ListContacts();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].oid, kept);
  // The refusals took no identifier either.
  EXPECT_EQ(Add(L"Next"), kept + 1);
}

TEST_F(ContactStore, PhotosADecoderWouldTripOnAreRefusedWhenStored) {
  for (const auto& fixture : hostile_images::Fixtures()) {
    // The fixtures also include images that are not meant to be refused, which this loop passes
    // over.
    if (!fixture.refused) continue;
    // Calls AddContact directly and not through devctl, so the check has to sit in the store's own
    // call and hold for every caller.
    pim::NewContact contact;
    contact.name = L"Hostile";
    contact.photo = fixture.bytes;
    std::wstring error;
    EXPECT_EQ(pim::AddContact(contact, error), 0u) << fixture.name;
    EXPECT_NE(error.find(L"damaged or cut short"), std::wstring::npos) << fixture.name << ": " << Narrow(error);
  }
  EXPECT_TRUE(pim::ListContacts().empty()) << "nothing was stored";
  // A whole image of the same kind of source must still be stored. Without this, a store that
  // refused every photo would pass the loop above.
  pim::NewContact whole;
  whole.name = L"Small GIF";
  whole.photo = hostile_images::SmallGif();
  std::wstring error;
  EXPECT_NE(pim::AddContact(whole, error), 0u) << Narrow(error);
}

TEST_F(ContactStore, AnUnreachableStoreFailsEveryStep) {
  const uint32_t oid = Add(L"Hidden", L"1");
  ASSERT_NE(oid, 0u);
  // Only sets a mark in the store's key. The contacts stay where they are, which the end of the
  // test relies on.
  SetStoreUnavailable(true);
  EXPECT_EQ(pim::Application::Create(), nullptr);
  // The list is empty both for an unreachable store and for one without contacts, so this call
  // alone cannot tell the two apart. devctl does, with exit code 1 and a message.
  EXPECT_TRUE(pim::ListContacts().empty());
  std::wstring error;
  pim::NewContact contact{L"New"};
  EXPECT_EQ(pim::AddContact(contact, error), 0u);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(pim::RemoveContact(oid), pim::RemoveResult::kFailed);
  // An arbitrary value that must survive the call, showing that a failed choice leaves the
  // caller's variable untouched.
  uint32_t chosen = 77;
  EXPECT_FALSE(pim::ChooseContact(nullptr, pim::kTagAnyNumber, chosen));
  EXPECT_EQ(chosen, 77u);
  auto r = RunDevctl(L"contact list");
  EXPECT_EQ(r.exitCode, 1u);
  EXPECT_NE(r.err.find("cannot be reached"), std::string::npos) << r.err;
  r = RunDevctl(L"contact add --name X");
  EXPECT_EQ(r.exitCode, 1u);

  // Has to come before Item, since no application can be created while the mark is set.
  SetStoreUnavailable(false);
  auto item = Item(oid);
  ASSERT_NE(item, nullptr) << "the contact is still there once the store is back";
}

TEST_F(ContactStore, ADeviceWithoutContactsHasAnEmptyStore) {
  // ClearStore has deleted the whole key by now, so a missing key must count as an empty store and
  // not as an unreachable one.
  auto app = pim::Application::Create();
  ASSERT_NE(app, nullptr);
  EXPECT_TRUE(app->Logon(nullptr));
  EXPECT_EQ(app->GetItemFromOid(1), nullptr);
  EXPECT_TRUE(pim::ListContacts().empty());
  EXPECT_EQ(pim::RemoveContact(1), pim::RemoveResult::kNoSuchContact);
  auto r = RunDevctl(L"contact list");
  // An empty listing is a success with no output, unlike the unreachable store, which exits with
  // 1.
  EXPECT_EQ(r.exitCode, 0u) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(Add(L"First"), pim::kFirstOid);
}

// ---- broken entries, written into the registry by hand ----

void SetValue(const std::wstring& key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  // An empty key addresses the contacts key itself, where the store's own values lie; any other
  // names the entry of one contact.
  const std::wstring path = std::wstring(platform::state::kDeviceContacts) + L"\\" + key;
  HKEY k = nullptr;
  // Opens the key if it is there already, so several calls with the same key build up one entry. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  // Without a name only the key is made, which gives an entry with no values at all.
  if (name) {
    EXPECT_EQ(RegSetValueExW(k, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  }
  RegCloseKey(k);
}

void SetText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
  // The registry counts bytes and includes the terminator: "555" is four wide characters, or 8
  // bytes.
  SetValue(key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SetDword(const std::wstring& key, const wchar_t* name, DWORD value) {
  SetValue(key, name, REG_DWORD, &value, sizeof(value));
}

TEST_F(ContactStore, BrokenEntriesAreSkippedOrReadWithoutTheBrokenValues) {
  using namespace platform::state;
  const uint32_t good = Add(L"Good", L"100");
  // The entries below use fixed identifiers from 20 up, so the test depends on this one being 1.
  ASSERT_EQ(good, 1u);
  // The first five keys are no valid identifiers: letters, zero, a leading zero, a number beyond
  // 32 bits, and 4294967295, which fits into 32 bits but is still not accepted.
  SetText(L"abc", kContactName, L"Not an identifier");
  SetText(L"0", kContactName, L"Zero");
  SetText(L"012", kContactName, L"Leading zero");
  SetText(L"99999999999", kContactName, L"Too big");
  SetText(L"4294967295", kContactName, L"No identifier either");
  SetValue(L"20", nullptr, 0, nullptr, 0);  // no values at all
  SetText(L"21", kContactMobile, L"555");   // numbers but no name
  SetDword(L"22", kContactName, 7);         // a name of the wrong type
  SetText(L"23", kContactName, L"");        // an empty name
  // A contact whose numbers and photo are of the wrong types, and whose name
  // has no terminator.
  const wchar_t unterminated[] = {L'O', L'd', L'd'};
  // The size is 6 bytes, exactly the three letters, so a reader that trusted the data to end in a
  // null would run past it.
  SetValue(L"24", kContactName, REG_SZ, unterminated, sizeof(unterminated));
  SetDword(L"24", kContactMobile, 12345);
  SetText(L"24", kContactWork, L"");
  SetValue(L"24", kContactHome, REG_BINARY, "\x01\x02", 2);
  SetText(L"24", kContactPhoto, L"C:\\photo.png");
  // A contact with a name far too long: cut to the store's length.
  SetText(L"25", kContactName, std::wstring(5000, L'n'));
  // And the next identifier of the wrong type.
  SetValue(L"", kContactsNextOid, REG_SZ, L"9", 4);

  auto listed = pim::ListContacts();
  // Only 1, 24 and 25 have both a valid key and a usable name. A bad name drops the whole entry,
  // while a bad number or photo drops only that value. The order is by number.
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].oid, good);
  EXPECT_EQ(listed[1].oid, 24u);
  EXPECT_EQ(listed[1].name, L"Odd");
  for (const auto& number : listed[1].numbers) EXPECT_FALSE(number.has_value());
  EXPECT_EQ(listed[1].photoBytes, 0u);
  EXPECT_EQ(listed[2].oid, 25u);
  EXPECT_EQ(listed[2].name.size(), pim::kMaxNameLength);

  // A direct lookup must agree with the listing and not hand out an item for an entry that the
  // listing skips.
  for (uint32_t broken : {0u, 20u, 21u, 22u, 23u, 0xFFFFFFFFu}) EXPECT_EQ(Item(broken), nullptr) << broken;
  auto odd = Item(24);
  ASSERT_NE(odd, nullptr);
  std::wstring text;
  EXPECT_FALSE(odd->GetString(pim::kTagMobileNumber, text));
  EXPECT_FALSE(odd->GetString(pim::kTagAnyNumber, text));
  auto stream = odd->OpenPicture();
  ASSERT_TRUE(stream);
  EXPECT_EQ(StreamSize(stream.get()), 0u) << "a photo value of the wrong type is no photo";

  auto r = RunDevctl(L"contact list");
  EXPECT_EQ(r.exitCode, 0u) << r.err;
  // Four tabs between name and size: all three numbers are empty, and the unusable photo counts as
  // 0 bytes.
  EXPECT_NE(r.out.find("24\tOdd\t\t\t\t0\n"), std::string::npos) << r.out;

  // A new contact takes none of the identifiers in use, broken or not.
  EXPECT_EQ(Add(L"After"), 26u);
  // Broken entries can be removed.
  EXPECT_EQ(pim::RemoveContact(21), pim::RemoveResult::kRemoved);
  // The first removal took the key away although the entry had no name and was never listed.
  EXPECT_EQ(pim::RemoveContact(21), pim::RemoveResult::kNoSuchContact);
  // Nor is the identifier of a removed entry made by hand handed out later.
  SetText(L"40", kContactName, L"By hand");
  // Identifier 26 was the last one handed out, so 27 would come next. Entry 40 is gone again
  // before Add runs, so the removal itself has to make sure that 41 follows.
  EXPECT_EQ(pim::RemoveContact(40), pim::RemoveResult::kRemoved);
  EXPECT_EQ(Add(L"Later"), 41u);
}

}  // namespace
