/*
 * Fills the game's remote switches from the analytics manager and sets the log level from one of
 * them. The switches are static state that other code reads directly, such as the banner switch
 * tested when the second ad network has initialised. A fetch overwrites them and then compares the
 * fetched device list with this device to choose the log filter. A process reset puts the built-in
 * values back, so a switch added to the fetch also needs its default in the reset.
 */
#include "services/ads/tova_remote_config.h"

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/device/device_info.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {
namespace {

// A new process starts from the built-in switches; fetched values do not survive a restart.
[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("TovaRemoteConfig", [] { TovaRemoteConfig::ResetToDefaults(); });

}  // namespace

void TovaRemoteConfig::FetchRemoteVariables() {
  using M = TovaAnalysisManager;
  Use_AppOpen_Ad = M::FetchValue("Use_AppOpen_Ad", Use_AppOpen_Ad);
  ApOpn_first_time = M::FetchValue("ApOpn_first_time", ApOpn_first_time);
  use_admob_banner = M::FetchValue("use_admob_banner", use_admob_banner);
  adDelayTime_sdk = M::FetchValue("adDelayTime_sdk", adDelayTime_sdk);
  deviceIds = M::FetchValue("deviceIds", deviceIds);
  Mrec_flag = M::FetchValue("Mrec_flag", Mrec_flag);
  Inter_player_profile = M::FetchValue("Inter_player_profile", Inter_player_profile);
  Inter_play_button = M::FetchValue("Inter_play_button", Inter_play_button);
  Intr_timer_ad = M::FetchValue("Intr_timer_ad", Intr_timer_ad);
  Intr_lvl_cmplt = M::FetchValue("Intr_lvl_cmplt", Intr_lvl_cmplt);
  Intr_upgrad_env_pnlclos = M::FetchValue("Intr_upgrad_env_pnlclos", Intr_upgrad_env_pnlclos);
  Intr_upgrad_btn_pnlclos = M::FetchValue("Intr_upgrad_btn_pnlclos", Intr_upgrad_btn_pnlclos);
  Intr_map_pnlclos = M::FetchValue("Intr_map_pnlclos", Intr_map_pnlclos);
  Intr_newarea_unlk = M::FetchValue("Intr_newarea_unlk", Intr_newarea_unlk);
  Intr_newarea_pnl_clos = M::FetchValue("Intr_newarea_pnl_clos", Intr_newarea_pnl_clos);
  Intr_sting_clos = M::FetchValue("Intr_sting_clos", Intr_sting_clos);
  colps_bnr = M::FetchValue("colps_bnr", colps_bnr);
  // Has to follow the deviceIds fetch, since it matches against that list.
  SetLogStatus();
}

// An empty list matches nothing, so the filter then stays at warnings and above.
void TovaRemoteConfig::SetLogStatus() {
  const std::string device = engine::DeviceInfo::deviceUniqueIdentifier();
  bool found = false;
  for (const std::string& id : deviceIds) {
    if (id == device) found = true;
  }
  if (found) {
    // The filter opens before the message here and narrows after it in the other branch, so that
    // an ordinary log line is not filtered out in either case.
    engine::Logger::SetFilter(engine::LogFilter::All);
    engine::Log("Id Found Enabling All logs.");
  } else {
    engine::Log("Id not Found Disable All logs.");
    engine::Logger::SetFilter(engine::LogFilter::WarningsAndAbove);
  }
}

void TovaRemoteConfig::ResetToDefaults() {
  Use_AppOpen_Ad = true;
  ApOpn_first_time = true;
  use_admob_banner = false;
  adDelayTime_sdk = 10;
  // Emptied so that ids fetched earlier cannot match after a reset.
  deviceIds.clear();
  Mrec_flag = true;
  Inter_player_profile = true;
  Inter_play_button = true;
  Intr_timer_ad = 60;
  Intr_lvl_cmplt = true;
  Intr_upgrad_env_pnlclos = true;
  Intr_upgrad_btn_pnlclos = true;
  Intr_map_pnlclos = true;
  Intr_newarea_unlk = true;
  Intr_newarea_pnl_clos = true;
  Intr_sting_clos = true;
  colps_bnr = true;
  Rate_us_popup = 60;
}

}  // namespace woodyard
