// One record per read: take the lowest free channel, open, read, close. A
// fault is shown on the fault report and the step that failed runs again;
// when the user gives up the channel is released and nothing comes back.
#include "app/channel_database.h"

#include <array>
#include <limits>
#include <utility>

namespace corvandel::app {
namespace {

// Reads file record `number` (from 1) of dbPath + name into buffer. Record
// numbers below 1 are never asked of the file services: such a record reads as
// zeros without opening the file.
template <std::size_t Length>
std::optional<std::array<std::uint8_t, Length>> readFileRecord(tui::FileChannels& files,
                                                              tui::FaultReport& report,
                                                              const std::string& path,
                                                              std::int64_t number) {
  std::array<std::uint8_t, Length> buffer{};
  if (number < 1 || number > std::numeric_limits<std::int32_t>::max()) return buffer;
  const int channel = files.freeChannel();
  auto release = [&] { (void)files.closeChannel(channel); };
  if (tui::retryStep(report, [&] {
        return files.openRandom(path, channel, static_cast<int>(Length));
      }) == tui::StepResult::GaveUp) {
    release();
    return std::nullopt;
  }
  if (tui::retryStep(report, [&] {
        return files.readRecord(channel, static_cast<std::int32_t>(number), buffer);
      }) == tui::StepResult::GaveUp) {
    release();
    return std::nullopt;
  }
  if (tui::retryStep(report, [&] { return files.closeChannel(channel); }) ==
      tui::StepResult::GaveUp) {
    release();
    return std::nullopt;
  }
  return buffer;
}

}  // namespace

ChannelDatabase::ChannelDatabase(tui::FileChannels& files, tui::FaultReport& report, std::string dbPath)
    : files_(files),
      report_(report),
      dbPath_(std::move(dbPath)),
      individualsPath_(dbPath_ + "INDIV2.DAT"),
      marriagesPath_(dbPath_ + "MARR2.DAT"),
      namesPath_(dbPath_ + "NAME2.DAT") {}

std::optional<paf::IndividualRecord> ChannelDatabase::readIndividual(std::int32_t rin) {
  const auto bytes = readFileRecord<paf::kIndividualRecordLength>(files_, report_, individualsPath_,
                                                             std::int64_t{rin} + 1);
  if (!bytes) return std::nullopt;
  return paf::decodeIndividual(*bytes);
}

std::optional<paf::MarriageRecord> ChannelDatabase::readMarriage(std::int32_t mrin) {
  const auto bytes = readFileRecord<paf::kMarriageRecordLength>(files_, report_, marriagesPath_,
                                                           std::int64_t{mrin} + 1);
  if (!bytes) return std::nullopt;
  return paf::decodeMarriage(*bytes);
}

std::optional<std::string> ChannelDatabase::readNameText(std::int16_t reference) {
  // The record number is formed in 16 bits: reference 32,767 wraps below 1.
  const auto number = static_cast<std::int16_t>(static_cast<std::uint16_t>(reference) + 1u);
  const auto bytes =
      readFileRecord<paf::kNameRecordLength>(files_, report_, namesPath_, number);
  if (!bytes) return std::nullopt;
  return paf::decodeNameText(*bytes);
}

}  // namespace corvandel::app
