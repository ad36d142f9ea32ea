// Every native the plug-in calls, one line each: name, hash, and the game's
// full signature (result and parameters in push order).
//
// This list is the only place that spells a native's hash. The typed
// wrappers the plug-in calls (natives.h), the name table used by traces and
// the simulated host's decoding and dispatch (native_info.h) are all
// expanded from it, so adding a native means adding one line here.
//
// Parameter types: int, bool, float and the handle aliases travel in the low
// 32 bits of their argument word; const char* and pointers as addresses.
// Where the game reads trailing parameters that the menu has no use for, the
// wrapper still takes them and callers pass the neutral 0 / false: the host
// reuses its argument buffer, so a parameter left out would be read as
// whatever an earlier call left there.
//
// The names, hashes and signatures are those of the game's native database
// for the game build NativesGameBuild; the players' INSTALL.txt and the
// README name that build (tests/documents holds them to this constant).
#pragma once

#include "host/native_types.h"

// The game build the natives below were taken from.
inline constexpr int NativesGameBuild = 3095;

// Calls the macro passed as X once per line with name, hash and signature; the parentheses keep a
// signature's commas inside one argument. Nothing separates the calls, so X must supply its own
// comma or semicolon: with VEXLOR_NATIVE_ID, the GET_CLOCK_HOURS line becomes "GET_CLOCK_HOURS,".
// Each line needs its trailing backslash, and a comment inside must use the block form, because a
// line comment would swallow every entry after it. The closing comment lets the last entry end in
// a backslash like the others. The order of lines sets the NativeId values and the table rows.
#define VEXLOR_NATIVES(X) \
    X(ADD_EXPLOSION, 0xE3AD2BDBAEE269AC, void(float x, float y, float z, int explosionType, float damageScale, bool isAudible, bool isInvisible, float cameraShake, bool noDamage)) \
    X(ADD_TEXT_COMPONENT_FLOAT, 0xE7DCB5B874BCD96E, void(float value, int decimalPlaces)) \
    X(ADD_TEXT_COMPONENT_INTEGER, 0x03B504CF259931BC, void(int value)) \
    X(ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, 0x6C188BE134E074AA, void(const char* text)) \
    X(APPLY_FORCE_TO_ENTITY, 0xC5F68BE9613E2D18, void(Entity entity, int forceFlags, float x, float y, float z, float offX, float offY, float offZ, int boneIndex, bool isDirectionRel, bool ignoreUpVec, bool isForceRel, bool p12, bool p13)) \
    X(ATTACH_CAM_TO_ENTITY, 0xFEDB7D269E8C60E3, void(Cam cam, Entity entity, float xOffset, float yOffset, float zOffset, bool isRelative)) \
    X(CREATE_CAM, 0xC3981DCE61D9E13F, Cam(const char* camName, bool p1)) \
    X(CREATE_OBJECT, 0x509D5878EB39E842, Object(Hash modelHash, float x, float y, float z, bool isNetwork, bool bScriptHostObj, bool dynamic)) \
    X(CREATE_PED, 0xD49F9B0955C367DE, Ped(int pedType, Hash modelHash, float x, float y, float z, float heading, bool isNetwork, bool bScriptHostPed)) \
    X(CREATE_VEHICLE, 0xAF35D0D2583051B0, Vehicle(Hash modelHash, float x, float y, float z, float heading, bool isNetwork, bool bScriptHostVeh, bool p7)) \
    X(DELETE_ENTITY, 0xAE3CBE5BF394C9C9, void(Entity* entity)) \
    X(DESTROY_CAM, 0x865908C81A2C22E9, void(Cam cam, bool bScriptHostCam)) \
    X(DISABLE_ALL_CONTROL_ACTIONS, 0x5F4B6931816E599B, void(int control)) \
    X(DISABLE_CONTROL_ACTION, 0xFE99B66D079CF6BC, void(int control, int action, bool disableRelatedActions)) \
    X(DISPLAY_AMMO_THIS_FRAME, 0xA5E78BA2B1331C55, void(bool display)) \
    X(DISPLAY_CASH, 0x96DEC8D5430208B7, void(bool toggle)) \
    X(DOES_CAM_EXIST, 0xA7A932170592B50E, bool(Cam cam)) \
    X(DOES_ENTITY_EXIST, 0x7239B21A38F536BA, bool(Entity entity)) \
    X(DOES_PARTICLE_FX_LOOPED_EXIST, 0x74AFEF0D2E1E409B, bool(int ptfxHandle)) \
    X(DRAW_RECT, 0x3A618A217E5154F0, void(float x, float y, float width, float height, int r, int g, int b, int a, bool p8)) \
    X(DRAW_SPRITE, 0xE7FFAE5EBF23D890, void(const char* textureDict, const char* textureName, float screenX, float screenY, float width, float height, float heading, int red, int green, int blue, int alpha, bool p11, int p12)) \
    X(ENABLE_ALL_CONTROL_ACTIONS, 0xA5FFE9B05F199DE7, void(int control)) \
    X(EXPLODE_PED_HEAD, 0x2D05CED3A38D0F3A, void(Ped ped, Hash weaponHash)) \
    X(FREEZE_ENTITY_POSITION, 0x428CA6DBD1094446, void(Entity entity, bool toggle)) \
    X(GET_BLIP_INFO_ID_COORD, 0x586AFE3FF72D996E, Vector3(Blip blip)) \
    X(GET_CLOCK_HOURS, 0x25223CA6B4D20B7F, int()) \
    X(GET_CLOSEST_VEHICLE, 0xF73EB622C4F1689B, Vehicle(float x, float y, float z, float radius, Hash modelHash, int flags)) \
    X(GET_CURRENT_PED_WEAPON, 0x3A87E44BB9A01D54, bool(Ped ped, Hash* weaponHash, bool p2)) \
    X(GET_ENTITY_COORDS, 0x3FEF770D40960D5A, Vector3(Entity entity, bool alive)) \
    X(GET_ENTITY_HEADING, 0xE83D4F9BA2A38914, float(Entity entity)) \
    X(GET_ENTITY_PLAYER_IS_FREE_AIMING_AT, 0x2975C866E6713290, bool(Player player, Entity* entity)) \
    X(GET_FIRST_BLIP_INFO_ID, 0x1BEDE233E6CD2A1F, Blip(int blipSprite)) \
    X(GET_GAMEPLAY_CAM_COORD, 0x14D6F5678D8F1B37, Vector3()) \
    X(GET_GAMEPLAY_CAM_ROT, 0x837765A25378F0BB, Vector3(int rotationOrder)) \
    X(GET_GAME_TIMER, 0x9CD27B0045628463, int()) \
    X(GET_GROUND_Z_FOR_3D_COORD, 0xC906A7DAB05C8D2B, bool(float x, float y, float z, float* groundZ, bool ignoreWater, bool p5)) \
    X(GET_HASH_KEY, 0xD24D37CC275948CC, Hash(const char* string)) \
    X(GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, 0x1899F328B0E12848, Vector3(Entity entity, float offsetX, float offsetY, float offsetZ)) \
    X(GET_PLAYER_PED, 0x43A66C31C68491C0, Ped(Player player)) \
    X(GET_PLAYER_TARGET_ENTITY, 0x13EDE1A5DBF797C9, bool(Player player, Entity* entity)) \
    X(GET_RANDOM_FLOAT_IN_RANGE, 0x313CE5879CEB6FCD, float(float startRange, float endRange)) \
    X(GET_RANDOM_INT_IN_RANGE, 0xD53343AA4FB7DD28, int(int startRange, int endRange)) \
    X(GET_SCREEN_RESOLUTION, 0x888D57E407E63624, void(int* x, int* y)) \
    X(GET_TEXTURE_RESOLUTION, 0x35736EE65BD00C11, Vector3(const char* textureDict, const char* textureName)) \
    X(GET_VEHICLE_MAX_NUMBER_OF_PASSENGERS, 0xA7C4F2C6E744A550, int(Vehicle vehicle)) \
    X(GET_VEHICLE_PED_IS_IN, 0x9A9112A0FE9A4713, Vehicle(Ped ped, bool includeEntering)) \
    X(GET_WAYPOINT_BLIP_ENUM_ID, 0x186E5D252FA50E7D, int()) \
    X(HAS_MODEL_LOADED, 0x98A4EB5D89A0C952, bool(Hash model)) \
    X(HAS_PTFX_ASSET_LOADED, 0xCA7D9B86ECA7481B, bool()) \
    X(HAS_STREAMED_TEXTURE_DICT_LOADED, 0x0145F696AAAAD2E4, bool(const char* textureDict)) \
    X(HIDE_HELP_TEXT_THIS_FRAME, 0xD46923FC481CA285, void()) \
    X(HIDE_HUD_COMPONENT_THIS_FRAME, 0x6806C51AD12B83B8, void(int id)) \
    X(IS_DISABLED_CONTROL_JUST_PRESSED, 0x91AEF906BCA88877, bool(int control, int action)) \
    X(IS_DISABLED_CONTROL_PRESSED, 0xE2587F8CBBD87B1D, bool(int control, int action)) \
    X(IS_ENTITY_A_VEHICLE, 0x6AC7003FA6E5575E, bool(Entity entity)) \
    X(IS_ENTITY_VISIBLE, 0x47D6F43D77935C75, bool(Entity entity)) \
    X(IS_PAUSE_MENU_ACTIVE, 0xB0034A223497FFCB, bool()) \
    X(IS_PED_IN_ANY_VEHICLE, 0x997ABD671D25CA0B, bool(Ped ped, bool atGetIn)) \
    X(IS_PED_SHOOTING, 0x34616828CD07F1A1, bool(Ped ped)) \
    X(IS_PLAYER_FREE_AIMING, 0x2E397FD2ECD37C87, bool(Player player)) \
    X(IS_PLAYER_FREE_AIMING_AT_ENTITY, 0x3C06B5C839B38F7B, bool(Player player, Entity entity)) \
    X(IS_PLAYER_TARGETTING_ANYTHING, 0x78CFE51896B6B8A4, bool(Player player)) \
    X(IS_PLAYER_TARGETTING_ENTITY, 0x7912F7FC4F6264B6, bool(Player player, Entity entity)) \
    X(IS_VEHICLE_SEAT_FREE, 0x22AC59A870E6A669, bool(Vehicle vehicle, int seatIndex, bool isTaskRunning)) \
    X(IS_WAYPOINT_ACTIVE, 0x1DD1F58F493F1DA5, bool()) \
    X(LOAD_ALL_OBJECTS_NOW, 0xBD6E84632DD4CB3F, void()) \
    X(NETWORK_EXPLODE_VEHICLE, 0x301A42153C9AD707, bool(Vehicle vehicle, bool isAudible, bool isInvisible, int netId)) \
    X(NETWORK_HAS_CONTROL_OF_ENTITY, 0x01BF60A500E28887, bool(Entity entity)) \
    X(NETWORK_OVERRIDE_CLOCK_TIME, 0xE679E3E06E363892, void(int hours, int minutes, int seconds)) \
    X(NETWORK_REQUEST_CONTROL_OF_ENTITY, 0xB69317BF5E782347, bool(Entity entity)) \
    X(PED_TO_NET, 0x0EDEC3C276198689, int(Ped ped)) \
    X(PLAYER_ID, 0x4F8644AF03D0E0D6, Player()) \
    X(PLAYER_PED_ID, 0xD80958FC74E988A6, Ped()) \
    X(PLAY_SOUND_FROM_ENTITY, 0xE65F427EB70AB1ED, void(int soundId, const char* audioName, Entity entity, const char* audioRef, bool isNetwork, int p5)) \
    X(PLAY_SOUND_FRONTEND, 0x67C540AA08E4A6F5, void(int soundId, const char* audioName, const char* audioRef, bool p3)) \
    X(POINT_CAM_AT_COORD, 0xF75497BB865F0803, void(Cam cam, float x, float y, float z)) \
    X(REMOVE_PARTICLE_FX, 0xC401503DFE8D53CF, void(int ptfxHandle, bool p1)) \
    X(REMOVE_PTFX_ASSET, 0x88C6814073DD4A73, void()) \
    X(RENDER_SCRIPT_CAMS, 0x07E5B515DB0636FC, void(bool render, bool ease, int easeTime, bool p3, bool p4, int p5)) \
    X(REQUEST_MODEL, 0x963D27A58DF860AC, void(Hash model)) \
    X(REQUEST_PTFX_ASSET, 0x944955FB2A3935C8, void()) \
    X(REQUEST_STREAMED_TEXTURE_DICT, 0xDFA2EF8E04127DD5, void(const char* textureDict, bool p1)) \
    X(SET_CAM_ACTIVE, 0x026FB97D0A425F84, void(Cam cam, bool active)) \
    X(SET_CINEMATIC_BUTTON_ACTIVE, 0x51669F7D1FB53D9F, void(bool p0)) \
    X(SET_ENTITY_AS_MISSION_ENTITY, 0xAD738C3085FE7E11, void(Entity entity, bool p1, bool p2)) \
    X(SET_ENTITY_COORDS, 0x06843DA7060A026B, void(Entity entity, float xPos, float yPos, float zPos, bool xAxis, bool yAxis, bool zAxis, bool clearArea)) \
    X(SET_ENTITY_COORDS_NO_OFFSET, 0x239A3351AC1DA385, void(Entity entity, float xPos, float yPos, float zPos, bool xAxis, bool yAxis, bool zAxis)) \
    X(SET_ENTITY_HEADING, 0x8E2530AA8ADA980E, void(Entity entity, float heading)) \
    X(SET_ENTITY_LOD_DIST, 0x5927F96A78577363, void(Entity entity, int value)) \
    X(SET_ENTITY_ROTATION, 0x8524A8B0171D5E07, void(Entity entity, float pitch, float roll, float yaw, int rotationOrder, bool p5)) \
    X(SET_ENTITY_VISIBLE, 0xEA1C610A04DB6BBB, void(Entity entity, bool toggle, bool p2)) \
    X(SET_INPUT_EXCLUSIVE, 0xEDE476E5EE29EDB1, void(int control, int action)) \
    X(SET_MODEL_AS_NO_LONGER_NEEDED, 0xE532F5D78798DAAB, void(Hash model)) \
    X(SET_OBJECT_AS_NO_LONGER_NEEDED, 0x3AE22DEB5BA5A3E6, void(Object* object)) \
    X(SET_PARTICLE_FX_LOOPED_COLOUR, 0x7F8F65877F88783B, void(int ptfxHandle, float r, float g, float b, bool p4)) \
    X(SET_PED_COMBAT_ABILITY, 0xC7622C0D36B2FDA8, void(Ped ped, int abilityLevel)) \
    X(SET_PED_AS_NO_LONGER_NEEDED, 0x2595DD4236549CE3, void(Ped* ped)) \
    X(SET_PED_INTO_VEHICLE, 0xF75B0D629E1C063D, void(Ped ped, Vehicle vehicle, int seatIndex)) \
    X(SET_RADAR_ZOOM, 0x096EF57A0C999BBA, void(int zoomLevel)) \
    X(SET_TEXT_CENTRE, 0xC02F4DBFB51D988B, void(bool align)) \
    X(SET_TEXT_COLOUR, 0xBE6B23FFA53FB442, void(int red, int green, int blue, int alpha)) \
    X(SET_TEXT_DROPSHADOW, 0x465C84BC39F1C351, void(int distance, int r, int g, int b, int a)) \
    X(SET_TEXT_EDGE, 0x441603240D202FA6, void(int p0, int r, int g, int b, int a)) \
    X(SET_TEXT_FONT, 0x66E0276CC5F6B9DA, void(int fontType)) \
    X(SET_TEXT_OUTLINE, 0x2513DFB0FB8400FE, void()) \
    X(SET_TEXT_SCALE, 0x07C837F9A01C34C9, void(float scale, float size)) \
    X(SET_TEXT_WRAP, 0x63145D9C883A1A70, void(float start, float end)) \
    X(SET_TIME_SCALE, 0x1D408577D440E81E, void(float timeScale)) \
    X(SET_VEHICLE_AS_NO_LONGER_NEEDED, 0x629BFA74418D6239, void(Vehicle* vehicle)) \
    X(SET_VEHICLE_COLOURS, 0x4F1D4BE3A7F24601, void(Vehicle vehicle, int colorPrimary, int colorSecondary)) \
    X(SET_VEHICLE_NUMBER_PLATE_TEXT, 0x95A88F0B409CDA47, void(Vehicle vehicle, const char* plateText)) \
    X(START_PARTICLE_FX_LOOPED_AT_COORD, 0xE184F4F0DC5910E7, int(const char* effectName, float x, float y, float z, float xRot, float yRot, float zRot, float scale, bool xAxis, bool yAxis, bool zAxis, bool p11)) \
    X(STOP_PARTICLE_FX_LOOPED, 0x8F75998877616996, void(int ptfxHandle, bool p1)) \
    X(STRING_TO_INT, 0x5A5F40FE637EB584, bool(const char* string, int* outInteger)) \
    X(TASK_COMBAT_HATED_TARGETS_AROUND_PED, 0x7BF835BB9E2698C8, void(Ped ped, float radius, int combatFlags)) \
    X(TASK_VEHICLE_MISSION_COORS_TARGET, 0xF0AF20AA7731F8C3, void(Ped ped, Vehicle vehicle, float x, float y, float z, int mission, float cruiseSpeed, int drivingStyle, float targetReached, float straightLineDistance, bool DriveAgainstTraffic)) \
    X(TASK_WARP_PED_INTO_VEHICLE, 0x9A7D091411C5F684, void(Ped ped, Vehicle vehicle, int seat)) \
    X(_DRAW_NOTIFICATION, 0x44FA03975424A0EE, int(bool blink, bool p1)) \
    X(_DRAW_SUBTITLE_TIMED, 0x9D77056A530643F6, void(int duration, bool drawImmediately)) \
    X(_DRAW_TEXT, 0xCD015E5BB0D96A57, void(float x, float y, int p2)) \
    X(_SET_NOTIFICATION_TEXT_ENTRY, 0x202709F4C58A0424, void(const char* text)) \
    X(_SET_TEXT_ENTRY, 0x25FBB336DF1804CB, void(const char* text)) \
    X(_SET_TEXT_ENTRY_2, 0xB87A37EEB7FAA67D, void(const char* GxtEntry)) \
    /* end of list */
