#pragma once
// The main scene: the cameras and the root object with its scene-supplied fields. The launch
// scene loads it; nothing else creates these objects.

namespace engine {
class GameObject;
}

// Builds the scene and returns the root object (named "gameRoot", the name the Android side
// addresses). Its gameRoot component starts on the next frame.
engine::GameObject* BuildMainScene();

// Makes the main scene loadable by name ("Main") for the launch scene.
void RegisterMainScene();
