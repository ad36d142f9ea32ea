#include "features/container_ramp.h"

#include <iterator>

#include "features/entity_helpers.h"
#include "host/natives.h"
#include "text/messages.h"

namespace {
constexpr float ContainerRoll = 0.0f;
constexpr float ContainerYaw = 65.3998f;
constexpr int ContainerLodDistance = 696969;

struct RampPlacement {
    float x, y, z;  // position of the container
    float pitch;    // rotation about x, degrees
};

// The containers in the order they are placed. The pitch of 13 and 16 is
// 40.7936 where its neighbours have 40.7396; the ramp has it so.
constexpr RampPlacement RampPlacements[] = {
    {509.8423f, 5589.242f, 791.0656f, 0.141f},
    {520.5002f, 5584.3774f, 790.5033f, 5.441f},
    {531.0571f, 5579.5405f, 788.6912f, 12.441f},
    {541.3253f, 5574.8403f, 785.4896f, 19.4409f},
    {551.0662f, 5570.37f, 780.799f, 27.5407f},
    {560.1738f, 5566.2046f, 774.6979f, 35.0403f},
    {568.6718f, 5562.32f, 767.4281f, 40.7396f},
    {576.9716f, 5558.527f, 759.5663f, 40.7396f},
    {585.2493f, 5554.747f, 751.7451f, 40.7396f},
    {593.5072f, 5550.972f, 743.917f, 40.7396f},
    {601.777f, 5547.1914f, 736.0764f, 40.7396f},
    {610.0651f, 5543.3994f, 728.2167f, 40.7396f},
    {618.3337f, 5539.6226f, 720.3861f, 40.7936f},
    {626.6017f, 5535.8477f, 712.5473f, 40.7396f},
    {634.8616f, 5532.067f, 704.7252f, 40.7396f},
    {643.1213f, 5528.286f, 696.894f, 40.7936f},
    {651.3914f, 5524.506f, 689.0526f, 40.7396f},
    {659.6512f, 5520.7275f, 681.2211f, 40.7396f},
    {667.911f, 5516.9424f, 673.3893f, 40.7396f},
    {676.1708f, 5513.167f, 665.558f, 40.7396f},
    {684.4307f, 5509.379f, 657.7266f, 40.7396f},
    {692.6906f, 5505.608f, 649.9052f, 40.7396f},
    {700.9504f, 5501.827f, 642.0737f, 40.7396f},
    {709.2201f, 5498.0464f, 634.2426f, 40.7396f},
    {717.4602f, 5494.276f, 626.4309f, 40.7396f},
    {725.7202f, 5490.498f, 618.5996f, 40.7396f},
    {733.98f, 5486.7227f, 610.7783f, 40.7396f},
    {742.5997f, 5482.7764f, 603.1669f, 36.9395f},
    {751.8304f, 5478.552f, 596.3347f, 31.0392f},
    {761.7103f, 5474.022f, 590.6132f, 24.5989f},
    {772.0702f, 5469.2827f, 586.0803f, 18.9288f},
    {782.84f, 5464.3433f, 582.8604f, 11.5788f},
    {793.8899f, 5459.2847f, 581.1174f, 5.0787f},
    {805.1001f, 5454.148f, 580.8762f, -2.5212f},
    {816.1702f, 5449.0796f, 581.9746f, -7.6213f},
    {827.1907f, 5444.0405f, 584.5823f, -16.6212f},
    {837.6807f, 5439.2407f, 588.899f, -24.421f},
};
static_assert(std::size(RampPlacements) == 37, "the ramp has 37 containers");
static_assert(RampPlacements[12].pitch == 40.7936f && RampPlacements[15].pitch == 40.7936f,
              "placements 13 and 16 keep their own pitch");

// Where the teleport puts the player: above the first container.
constexpr Vec3 RampStart{509.8423f, 5589.242f, 792.0f};
static_assert(RampStart.x == RampPlacements[0].x && RampStart.y == RampPlacements[0].y,
              "the teleport lands above the first container");

// A container the game did not create (handle 0) is turned, frozen and
// released all the same; nothing of the game's answer is tested but whether
// the model arrived. False, placing nothing, when the model did not load.
bool placeRampContainer(Hash model, float x, float y, float z, float pitch) {
    if (!loadModel(model)) return false;
    Object object = spawnObject(model, x, y, z);
    setEntityRotation(object, pitch, ContainerRoll, ContainerYaw);
    FREEZE_ENTITY_POSITION(object, true);
    SET_ENTITY_LOD_DIST(object, ContainerLodDistance);
    SET_MODEL_AS_NO_LONGER_NEEDED(model);
    SET_OBJECT_AS_NO_LONGER_NEEDED(&object);
    return true;
}
}  // namespace

// A model the game never loads stops the activation at the first container:
// the bounded wait is spent once, not once per container (37 waits of 5 s
// would stop the menu and every feature for three minutes), and no ramp is
// announced that was not placed.
void loadMapMod() {
    const Hash model = GET_HASH_KEY("prop_container_01a");
    for (const RampPlacement& p : RampPlacements)
        if (!placeRampContainer(model, p.x, p.y, p.z, p.pitch)) return;
    showNotification(joinText("YouTube: ~b~", "Vexlor"));
}

// isPlayerInVehicle asks the game now; the vehicle moved is currentVehicle
// as this frame's feature work found it.
void teleportToRamp() {
    if (isPlayerInVehicle()) {
        requestEntityControl(currentVehicle);
        SET_ENTITY_COORDS(currentVehicle, RampStart.x, RampStart.y, RampStart.z, false, false, false, true);
    } else {
        SET_ENTITY_COORDS(PLAYER_PED_ID(), RampStart.x, RampStart.y, RampStart.z, false, false, false, true);
    }
    LOAD_ALL_OBJECTS_NOW();
}
