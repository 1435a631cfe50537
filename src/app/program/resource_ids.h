// Resource and control numbers of Vendrel.exe, shared by the resource script (which reads only
// #define lines) and the code (app/main_window_commands.h gives them typed names). Plain C: no
// Windows header, so the portable core can include it too.
#ifndef VENDREL_APP_RESOURCE_IDS_H
#define VENDREL_APP_RESOURCE_IDS_H

// The key, G and Fn buttons of the main window: their ids belong to the key table's layer.
#include "keys/key_button_ids.h"

// Dialog templates, icons and menus.
#define IDD_ABOUTBOX 100
#define IDD_MAIN 102
#define IDI_DISCONNECTED 128
#define IDM_TRAY 140
#define IDI_CONNECTED 141
#define IDI_MACRO_PLAYING 142
#define IDM_MAIN 144

// The main window's own controls.
#define IDC_PROFILES 1005
#define IDC_APPLY 1006
#define IDC_MACRO_EDIT 1007
#define IDC_LINK 1121
#define IDC_HELP_BUTTON 1122
#define IDC_MINIMISE 1123
#define IDC_CLOSE 1124
#define IDC_LOCK_CAPS 1125
#define IDC_LOCK_NUM 1126
#define IDC_LOCK_SCROLL 1127
#define IDC_BANK_INDICATOR 1128
#define IDC_FLIP_0 1129
#define IDC_FLIP_1 1130
#define IDC_FLIP_2 1131
#define IDC_LEFT_ARROW 1132
#define IDC_RIGHT_ARROW 1133
#define IDC_VERSION 1134
#define IDC_PROFILE_1 1135
#define IDC_PROFILE_2 1136
#define IDC_PROFILE_3 1137
#define IDC_DEFAULT 1138
#define IDC_MENU 1139
#define IDC_COLOUR_SWITCH 1144
#define IDC_REPORT_1 1147
#define IDC_REPORT_2 1168
#define IDC_REPORT_3 1169
#define IDC_REPORT_4 1170

// The lighting panel.
#define IDC_LIGHT_LABEL 1171
#define IDC_LIGHT_SWITCH 1167
#define IDC_MODE_COMBO 1146
#define IDC_BRIGHTNESS_LABEL 1172
#define IDC_BRIGHTNESS_SLIDER 1178
#define IDC_SPEED_LABEL 1166
#define IDC_SPEED_SLIDER 1179
#define IDC_DIRECTION_LABEL 1148
#define IDC_DIRECTION_FIRST 1149
#define IDC_DIRECTION_SECOND 1150
#define IDC_COLOUR_A_LABEL 1151
#define IDC_COLOUR_A_BUTTON 1152
#define IDC_MULTI_A_TOGGLE 1175
#define IDC_MULTI_A_LABEL 1176
#define IDC_COLOUR_B_LABEL 1154
#define IDC_COLOUR_B_BUTTON 1155
#define IDC_MULTI_B_TOGGLE 1156
#define IDC_MULTI_B_LABEL 1173
#define IDC_CHOICE_RED 1194
#define IDC_CHOICE_YELLOW 1195
#define IDC_CHOICE_GREEN 1196
#define IDC_CHOICE_BLUE 1197
#define IDC_PAINT_LABEL 1159
#define IDC_PAINT_BUTTON 1160
#define IDC_BASE_LABEL 1161
#define IDC_BASE_BUTTON 1162
#define IDC_TOOL_LABEL 1163
#define IDC_TOOL_0 1164
#define IDC_TOOL_1 1165
#define IDC_SLOT_COMBO 1198
#define IDC_REPORT_LABEL 1204
#define IDC_PROGRESS 1177
// Effect options the panel lays out and keeps hidden.
#define IDC_COLOUR_C_LABEL 1157
#define IDC_COLOUR_C_BUTTON 1158
#define IDC_TRIGGER_LABEL 1180
#define IDC_TRIGGER_PRESS_LABEL 1181
#define IDC_TRIGGER_AMBIENT_LABEL 1182
#define IDC_TRIGGER_PRESS_TOGGLE 1183
#define IDC_TRIGGER_AMBIENT_TOGGLE 1184
#define IDC_COLOUR_D_LABEL 1186
#define IDC_COLOUR_D_BUTTON 1187
#define IDC_MULTI_D_LABEL 1188
#define IDC_MULTI_D_TOGGLE 1189
#define IDC_COLOUR_E_LABEL 1190
#define IDC_COLOUR_E_BUTTON 1191
#define IDC_MULTI_E_LABEL 1192
#define IDC_MULTI_E_TOGGLE 1193

// Menu commands.
#define ID_CMD_OPEN 32771
#define ID_CMD_ABOUT 32773
#define ID_CMD_TRAY_EXIT 32774
#define ID_CMD_IMPORT 32776
#define ID_CMD_EXPORT 32777
#define ID_CMD_MENU_CLOSE 32779
#define ID_CMD_UPDATE 32780
#define ID_CMD_HISTORY 32782
#define ID_CMD_GAME_PROFILES 32781

// The key-setting dialog (template IDD_COMPOSITE; OK and Cancel are IDOK and IDCANCEL).
#define IDD_COMPOSITE 134
#define IDC_CMP_APPLY 1015
#define IDC_CMP_MACRO_ADD 1017
#define IDC_CMP_MACRO_DELETE 1018
#define IDC_CMP_ACTION_LIST 1019
#define IDC_CMP_RECORD 1020
#define IDC_CMP_ACTION_DELETE 1021
#define IDC_CMP_ACTION_CLEAR 1022
#define IDC_CMP_MOVE_TOP 1023
#define IDC_CMP_MOVE_UP 1024
#define IDC_CMP_MOVE_DOWN 1025
#define IDC_CMP_MOVE_BOTTOM 1026
#define IDC_CMP_RECORD_DELAY 1027
#define IDC_CMP_TAB_KEY 1028
#define IDC_CMP_TAB_MACRO 1029
#define IDC_CMP_TAB_MEDIA 1030
#define IDC_CMP_TAB_FUNCTION 1031
#define IDC_CMP_CLEAR 1032
#define IDC_CMP_MASK 1033
#define IDC_CMP_CYCLES 1125
#define IDC_CMP_MACRO_BOX 1126
#define IDC_CMP_KEY_FIELD 1127
#define IDC_CMP_MEDIA_BOX 1128
#define IDC_CMP_FUNCTION_BOX 1129
#define IDC_CMP_CYCLES_LABEL 1130
#define IDC_CMP_TITLE 1131
#define IDC_CMP_OSK 1132
#define IDC_CMP_RECORD_DELAY_LABEL 1133
#define IDC_CMP_PROMPT 1199
#define IDC_CMP_MACRO_LABEL 1200
#define IDC_CMP_KEY_LABEL 1201
#define IDC_CMP_MEDIA_LABEL 1202
#define IDC_CMP_FUNCTION_LABEL 1203

// The about box.
#define IDC_ABOUT_ICON 1300
#define IDC_ABOUT_TEXT1 1301
#define IDC_ABOUT_TEXT2 1302
#define IDC_ABOUT_LINK 1303

// The profile dialog (template IDD_PROFILE; OK and Cancel are IDOK and IDCANCEL).
#define IDD_PROFILE 131
#define IDC_PRF_LIST 1007
#define IDC_PRF_LOAD 1008
#define IDC_PRF_ADD 1010
#define IDC_PRF_DELETE 1011
#define IDC_PRF_APPLY 1012
#define IDC_PRF_UNUSED 1013

// The update and backup dialog (template IDD_UPDATE, shaped by UpdateDlg.ini).
#define IDD_UPDATE 149
#define IDC_UPD_START 1147
#define IDC_UPD_PROGRAMS 1178
#define IDC_UPD_PATH 1179
#define IDC_UPD_CANCEL 1180
#define IDC_UPD_OPEN 1181
#define IDC_UPD_BACKUP 1182

// The game profiles dialog (template IDD_GAME_PROFILES; OK and Cancel are IDOK and IDCANCEL).
#define IDD_GAME_PROFILES 153
#define IDC_GPR_TITLE 1420
#define IDC_GPR_ENABLED 1421
#define IDC_GPR_LIST 1422
#define IDC_GPR_NAME_LABEL 1423
#define IDC_GPR_NAME 1424
#define IDC_GPR_ADD 1425
#define IDC_GPR_REMOVE 1426
#define IDC_GPR_FALLBACK_LABEL 1427
#define IDC_GPR_FALLBACK 1428

// Scene switching: the button that shows the profile menu, and the menu's commands: the switch
// without a change of profile, then one per profile, up to the last the menu may hold.
#define IDC_PROFILE_MENU 1009
#define ID_PROFILE_MENU_DEFAULT 9000
#define ID_PROFILE_MENU_FIRST 9001
#define ID_PROFILE_MENU_LAST 9200

#endif
