#pragma once
// A small skeleton for the animation tests: a root, an arm turned up at (10, 0) and a hand at
// 20 along the arm, stretched twice along its x; one box on the root and a dot on the hand.
//   spin   rotates the arm from +0 to +90 degrees over 1 s, linear
//   step   moves the arm by (0, 0) then (10, 20) at 1 s, stepped
//   ease   scales the hand from 1 to (3, 2) over 2 s on the Bezier (0.25, 0, 0.75, 1)
//   wave   rotates the arm +0 to +40 over 1 s; fires "hit" at 0.5 s
//   swap   shows "box2" in the body at 0.5 s, turns the dot blue and draws it first

#include "engine/anim/SkeletonReader.h"

#include <gtest/gtest.h>

#include <memory>

namespace cbn_test {

inline constexpr char const* kTestSkeleton = R"({
  "skeleton": {"name": "test", "x": -50, "y": -50, "width": 100, "height": 100},
  "bones": [
    {"name": "root"},
    {"name": "hand", "parent": "arm", "x": 20, "scaleX": 2},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "box"},
    {"name": "tip", "bone": "hand", "color": "ff000080", "attachment": "dot"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"box": {"width": 10, "height": 10}, "box2": {"region": "box", "width": 20, "height": 20}},
      "tip": {"dot": {"width": 4, "height": 4}}
    }}
  ],
  "events": {"hit": {"int": 1, "float": 0.5, "string": "x"}},
  "animations": {
    "spin": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "step": {"bones": {"arm": {"translate": [{"time": 0, "curve": "stepped"}, {"time": 1, "x": 10, "y": 20}]}}},
    "ease": {"bones": {"hand": {"scale": [{"time": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 2, "x": 3, "y": 2}]}}},
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 40}]}},
      "events": [{"time": 0.5, "name": "hit", "int": 7}]
    },
    "swap": {
      "slots": {
        "body": {"attachment": [{"time": 0, "name": "box"}, {"time": 0.5, "name": "box2"}]},
        "tip": {"color": [{"time": 0, "color": "ff0000ff"}, {"time": 1, "color": "0000ffff"}]}
      },
      "drawOrder": [{"time": 0.5, "order": ["tip", "body"]}]
    }
  }
})";

inline std::shared_ptr<engine::anim::SkeletonData const> test_skeleton_data()
{
    auto data = engine::anim::SkeletonReader::read(kTestSkeleton);
    EXPECT_TRUE(data.is_ok()) << (data.is_ok() ? "" : data.error().message);
    return data.is_ok() ? data.value() : nullptr;
}

} // namespace cbn_test
