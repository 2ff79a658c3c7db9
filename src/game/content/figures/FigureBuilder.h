#pragma once

#include "engine/core/GameObject.h"

// The chunky toy figures: a rounded body, a big head, and round hands and
// feet floating on bones (no limbs). Model units: stands on y = 0, about 4
// tall, faces +z.
//
// Rest pose of the human and zombie rig (positions are local to the parent):
//   root
//     Spine (hips)              (0, 1.25, 0)
//       Pants                   (0, 0, 0)       hip shell holder, pantsMesh hangs here
//       Spine2 (chest)          (0, 0.65, 0)    the body mesh hangs here
//         Head                  (0, 1.3, 0)     at the head's centre; hats sit 0.42 above it
//         L_Shoulder / r_Shoulder (-+0.64, 0.3, 0)
//           L_Arm / r_Arm       (0, 0, 0)       swing the hand from here
//             L_ForeArm / r_ForeArm (-+0.12, -0.4, 0)
//               L_Hand / R_Hand (-+0.1, -0.42, 0.05)
//                 rightHandContainer (0, 0, 0), turned (8, 0, -20): a weapon
//                                  standing on it points up, leaning out from the
//                                  body (so it reads from the front and the back
//                                  under a camera looking down) and a little forward
//     L_Foot / R_Foot           (-+0.36, 0.17, 0)
// The zombie's chest leans forward and its arms reach ahead in its rest pose.
class FigureBuilder {
 public:
  static GameObject& BuildHuman(Transform* parent);
  static GameObject& BuildZombie(Transform* parent);
  static void RegisterTemplates();
  // Radius of the body at height y in the chest's space (hips at y = -0.65),
  // for clothes worn over it.
  static float BodyRadius(float y);
};
