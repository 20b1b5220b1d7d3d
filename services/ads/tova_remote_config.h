// TovaRemoteConfig: the monetisation switches and timings with their built-in defaults; a
// successful remote fetch and activation overwrites seventeen of them (not Rate_us_popup), each
// read under its own name in the order below.
#pragma once

#include <string>
#include <vector>

namespace woodyard {

class TovaRemoteConfig {
 public:
  static inline bool Use_AppOpen_Ad = true;
  static inline bool ApOpn_first_time = true;
  static inline bool use_admob_banner = false;
  static inline int adDelayTime_sdk = 10;
  static inline std::vector<std::string> deviceIds{};
  static inline bool Mrec_flag = true;
  static inline bool Inter_player_profile = true;
  static inline bool Inter_play_button = true;
  static inline int Intr_timer_ad = 60;
  static inline bool Intr_lvl_cmplt = true;
  static inline bool Intr_upgrad_env_pnlclos = true;
  static inline bool Intr_upgrad_btn_pnlclos = true;
  static inline bool Intr_map_pnlclos = true;
  static inline bool Intr_newarea_unlk = true;
  static inline bool Intr_newarea_pnl_clos = true;
  static inline bool Intr_sting_clos = true;
  static inline bool colps_bnr = true;
  static inline int Rate_us_popup = 60;

  // Reads the remote keys into the fields, then sets the log filter from deviceIds. A key that is
  // absent or cannot be read keeps its field's value; the others are still read.
  static void FetchRemoteVariables();

  // Back to the built-in defaults (a new process).
  static void ResetToDefaults();

 private:
  static void SetLogStatus();
};

}  // namespace woodyard
