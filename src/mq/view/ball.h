// The ball, the shadows and the name labels: the ball is a textured model turned by the spin the
// simulation hands over and drawn among the figures in depth order; under it and under every figure
// lies a flat shadow, cast away from one light, drawn before anything else of the list so that it
// lies under all of it; and the four figures nearest the camera figure carry their name or number.
#pragma once

#include <array>
#include <cstdint>

#include "mq/view/nodmodel.h"
#include "mq/view/objects.h"

constexpr int32_t kObjectModelSlots = 8;
constexpr int32_t kBallModelSlots = 5;
constexpr float kBallScale = 1.5f;
// The direction every shadow falls.
constexpr float LightAngle = 0.7853982f;
// A label stands this high, whatever the figure's height.
constexpr float kLabelHeight = 35.0f;

// The loose objects' models: slots 0 .. 4 the ball (only slot 0 is drawn).
extern std::array<NodObjectModel, kObjectModelSlots> BallModels;
// The ball's turn (radians about z, y and x), from the simulation.
extern float BallSpin[3];

// A figure's shadow: polygons whose corners lie round joints of the posed figure, at a radius and an
// angle from the light's direction.
struct ShadowCorner {
    int16_t Joint;
    float Radius;
    float Angle;
};
struct ShadowShape {
    int32_t Corners;
    ShadowCorner Corner[4];
};
extern const std::array<ShadowShape, 4> FigureShadowShapes;

// Slots 0 .. 4 from "MODEL\Misc\116ball.nod", each point scaled by 1.5.
void LoadBallModels();
void SetBallSpin(float a, float b, float c);

// The ball's object type: one object, the ball figure's depth, its shadow as the prepare step.
ObjectType BallObjectType();
void DrawBallObject(int32_t index);
void DrawBall(float x, float y, float z);
void DrawBallShadow();

// The prepare step of the figures' type: a figure whose Clip is -1 or -2 has no shadow.
void DrawFigureShadowObject(int32_t f);
void DrawFigureShadow(int32_t f, int32_t clip, float x, float y, float z, int32_t heading);
// Figure f's label from the label strip, over its head.
void DrawFigureLabel(int32_t f);
