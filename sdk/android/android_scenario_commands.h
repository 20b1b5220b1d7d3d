// Scenario commands of the Android bridge and store review stand-ins:
//   sdk android press ok|cancel        presses the newest open dialog's positive / negative button
//   sdk android back                   closes the newest cancelable dialog with the back key
//   sdk android type "TEXT"            types into the newest prompt's field
//   sdk android expect-dialog "TITLE"  a dialog with that title is open ("none": no dialog is)
//   sdk android sdk-int N|unreadable   the build level the bridge reports
//   sdk android permission granted|denied   the notification permission's state
//   sdk android fail-permission true|false  the permission calls fail
//   sdk android network NotReachable|ViaCarrier|ViaLocalArea   the device's reachability
//   sdk android message METHOD "PAYLOAD"    a native message to the dialog bridge object
//   sdk review fail-request CODE | fail-launch CODE   the next request / launch ends with CODE
#pragma once

namespace sdk {

void RegisterAndroidScenarioCommands();

}  // namespace sdk
