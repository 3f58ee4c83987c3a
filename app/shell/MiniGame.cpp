// The hidden game: a popup that shows the editor room's two game layers as its backdrop, with
// enemies that speed up and circle (shell/kernels/EnemyMotion.h). Three enemies enter as it opens,
// each at its own random place; F7 or Escape closes the game with every popup and enemy, and the
// interface returns to its main layer.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/EnemyMotion.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/TextAlignment.h"
#include "ui/Ui.h"

namespace {

#define QOR_MINI_GAME_VARIABLES(X) X(text, Text) X(mycontextlayer, Int)
KRL_INSTANCE(MiniGame, QOR_MINI_GAME_VARIABLES)

#define QOR_ENEMY_VARIABLES(X)                                                                                         \
    X(speed, Real)                                                                                                     \
    X(direction, Real)                                                                                                 \
    X(accel, Real)                                                                                                     \
    X(maxspeed, Real)                                                                                                  \
    X(anglespeed, Real)                                                                                                \
    X(angleaccel, Real)                                                                                                \
    X(maxanglespeed, Real)                                                                                             \
    X(x, Real)                                                                                                         \
    X(y, Real)                                                                                                         \
    X(sprite_index, Real)                                                                                              \
    X(sprite_width, Real)                                                                                              \
    X(sprite_height, Real)
KRL_INSTANCE(Enemy, QOR_ENEMY_VARIABLES)

constexpr int ENEMIES = 3;
// In front of the game's caption and its two layers (depths -1 and -2 in the editor room).
constexpr int ENEMY_DEPTH = -3;
constexpr int FIELD_WIDTH = 640, FIELD_HEIGHT = 360;
constexpr const char* LAYERS[] = {"bgtiles_eastercol", "bgtiles_easterfarbg"};

void ShowLayers(bool visible)
{
    for (const char* name : LAYERS)
        krl::layer_set_visible(krl::layer_get_id(name), visible);
}

void Close()
{
    krl::instance_destroy(qor::object::obj_enemy);
    g.set_popupkilled(true);
    g.set_contextlayer(0);
    krl::CallScript(DebugContext, "Game Terminated");
    krl::instance_destroy(qor::object::obj_popup);
    g.set_popupkilled(true);
    ShowLayers(false);
    krl::instance_destroy();
}

qor::shell::EnemyMotion MotionOf(const Enemy& enemy)
{
    return {
        enemy.speed(), enemy.accel(), enemy.maxspeed(), enemy.anglespeed(), enemy.angleaccel(), enemy.maxanglespeed()};
}

}  // namespace

KRL_EVENT(obj_easteregg, Create_0)
{
    MiniGame game(krl::Self());
    game.set_text("\r\nEaster egg game\r\n");
    game.set_mycontextlayer(g.contextlayer());
    ShowLayers(true);
    for (int n = 0; n < ENEMIES; ++n)
        krl::instance_create_depth(0, 0, ENEMY_DEPTH, qor::object::obj_enemy);
}

KRL_EVENT(obj_easteregg, Step_0)
{
    if (krl::keyboard_check_pressed(qor::key::F7).Truthy() || krl::keyboard_check_pressed(qor::key::ESCAPE).Truthy())
        Close();
}

KRL_EVENT(obj_easteregg, Draw_0)
{
    krl::draw_set_halign(qor::align::LEFT);
    krl::draw_set_valign(qor::align::TOP);
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_text(10, 10, MiniGame(krl::Self()).text());
}

// Whole pixels, so that the sprite, its origin at its top-left corner, starts inside the field.
KRL_EVENT(obj_enemy, Create_0)
{
    Enemy enemy(krl::Self());
    const qor::shell::EnemyMotion start;
    enemy.set_speed(start.speed);
    enemy.set_accel(start.accel);
    enemy.set_maxspeed(start.maxspeed);
    enemy.set_anglespeed(start.anglespeed);
    enemy.set_angleaccel(start.angleaccel);
    enemy.set_maxanglespeed(start.maxanglespeed);
    enemy.set_sprite_index(qor::sprite::spr_enemy);
    enemy.set_x(krl::irandom_range(0, FIELD_WIDTH - 1 - enemy.sprite_width()).Real());
    enemy.set_y(krl::irandom_range(0, FIELD_HEIGHT - 1 - enemy.sprite_height()).Real());
}

KRL_EVENT(obj_enemy, Step_0)
{
    Enemy enemy(krl::Self());
    qor::shell::EnemyMotion motion = MotionOf(enemy);
    const double turn = qor::shell::StepEnemy(motion, krl::irandom(qor::shell::ENEMY_DRAW_MAX).Int());
    enemy.set_anglespeed(motion.anglespeed);
    enemy.set_direction(enemy.direction() + turn);
    enemy.set_speed(motion.speed);
}

KRL_EVENT(obj_enemy, Draw_0) { krl::draw_self(); }
