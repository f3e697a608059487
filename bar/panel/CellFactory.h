// The tabbed panel: makes the cells of the panel file, the default tab and
// the add menu, each with its pictures from the skin.
//
// The virtual operations keep the order of the factory's operation table.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bar/panel/Cell.h"

namespace common {
class Skin;
}

namespace orlo {

class ContactCell;
class LevelCell;
class VolumeCell;

// The fields of a cell line: its first 199 units split at commas, runs of
// commas counting as one.
std::vector<std::wstring_view> CellLineFields(std::wstring_view line);

class CellFactory {
 public:
  virtual ~CellFactory() = default;
  // Level cells at column, row over the backlight, the speaker volume and
  // the ringer volume, with the skin's on and off pictures of the kind.
  virtual std::unique_ptr<LevelCell> MakeBacklightCell(int column, int row, int percent, common::Skin& skin);
  virtual std::unique_ptr<LevelCell> MakeSpeakerCell(int column, int row, int percent, common::Skin& skin);
  virtual std::unique_ptr<LevelCell> MakeRingerCell(int column, int row, int percent, common::Skin& skin);
  // A volume cell from a "volume" line: column, row, then the levels.
  virtual std::unique_ptr<VolumeCell> MakeVolumeCell(const std::wstring& line, common::Skin& skin);
  // Empty contact cells (no photo, no name, identifier 0) of the two
  // variants; the caller sets position, identifier and photo.
  virtual std::unique_ptr<ContactCell> MakeContactCell();
  virtual std::unique_ptr<ContactCell> MakeDirectContactCell();
};

}  // namespace orlo
