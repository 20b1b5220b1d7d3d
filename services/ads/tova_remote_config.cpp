#include "services/ads/tova_remote_config.h"

namespace woodyard {

void TovaRemoteConfig::ResetToDefaults() {
  Use_AppOpen_Ad = true;
  ApOpn_first_time = true;
  use_admob_banner = false;
  adDelayTime_sdk = 10;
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
