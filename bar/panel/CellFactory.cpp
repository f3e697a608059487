/*
 * Builds the panel's cells: each level cell pairs a source object with two pictures of the skin,
 * and a volume cell is filled from its line of text. Level cells get their pictures as plain
 * pointers that stay with the skin, while the volume picture is handed over. Contact cells come
 * out bare.
 */
#include "bar/panel/CellFactory.h"

#include "bar/panel/BacklightLevel.h"
#include "bar/panel/ContactCell.h"
#include "bar/panel/LevelCell.h"
#include "bar/panel/SoundSources.h"
#include "bar/panel/VolumeCell.h"
#include "common/appearance/Skin.h"
#include "common/settings/IniFile.h"

namespace orlo {

namespace {

std::unique_ptr<LevelCell> MakeLevelCell(std::unique_ptr<LevelSource> source, int column, int row, int percent,
                                         common::Image* on, common::Image* off) {
  auto cell = std::make_unique<LevelCell>(std::move(source), percent, on, off);
  cell->SetPosition(column, row);
  return cell;
}

// A cell line is read from a buffer of 200 units.
constexpr size_t kCellLineUnits = 199;

}  // namespace

std::vector<std::wstring_view> CellLineFields(std::wstring_view line) {
  // The fields are views into line, so the text must outlive them. A number that straddles the cut
  // keeps just its front digits.
  return common::SplitFields(line.substr(0, kCellLineUnits));
}

std::unique_ptr<LevelCell> CellFactory::MakeBacklightCell(int column, int row, int percent, common::Skin& skin) {
  return MakeLevelCell(std::make_unique<BacklightLevel>(), column, row, percent, skin.BacklightOnImage(),
                       skin.BacklightOffImage());
}

std::unique_ptr<LevelCell> CellFactory::MakeSpeakerCell(int column, int row, int percent, common::Skin& skin) {
  return MakeLevelCell(std::make_unique<SpeakerVolumeSource>(), column, row, percent, skin.SpeakerImage(),
                       skin.SpeakerOffImage());
}

std::unique_ptr<LevelCell> CellFactory::MakeRingerCell(int column, int row, int percent, common::Skin& skin) {
  return MakeLevelCell(std::make_unique<RingerVolumeSource>(), column, row, percent, skin.PhoneImage(),
                       skin.PhoneOffImage());
}

std::unique_ptr<VolumeCell> CellFactory::MakeVolumeCell(const std::wstring& line, common::Skin& skin) {
  auto cell = std::make_unique<VolumeCell>();
  // release passes ownership on: the cell deletes the picture unless it is marked shared.
  cell->SetImage(skin.VolumeImage().release());
  // A line too short for a position leaves the cell at column 0, row 0.
  const std::vector<std::wstring_view> fields = CellLineFields(line);
  for (size_t index = 0; index < fields.size(); ++index) {
    const int number = common::ReadNumber(fields[index]);
    if (index == 0)
      cell->SetColumn(number);
    else if (index == 1)
      cell->SetRow(number);
    else
      cell->Levels().push_back(number);
  }
  return cell;
}

// false picks the variant with the number menu, true below the one that calls at once.
std::unique_ptr<ContactCell> CellFactory::MakeContactCell() { return std::make_unique<ContactCell>(false); }

std::unique_ptr<ContactCell> CellFactory::MakeDirectContactCell() { return std::make_unique<ContactCell>(true); }

}  // namespace orlo
