#!/usr/bin/env bash
# The screen gallery: docs/screens/*.png, a picture of every screen, made by
# playing the window scenarios (scenarios/window) on a private Xvfb display.
# Each scenario runs in a folder of its own, where its `screenshot` lines
# write their pictures; `--screenshot` keeps its last frame too. The table
# below picks the pictures and names them; docs/screens/README.md lists them.
#
#   scripts/screen_gallery.sh [build/fps-game]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/fps-game}
out=$root/docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# picture in docs/screens | scenario | its picture (last: the last frame) | what it shows
gallery=(
  "01-gate|gate_to_menu|shot-gate.png|the gate's sum question"
  "02-splash|gallery_splash|last|the splash"
  "03-consent|gate_to_menu|shot-consent.png|the consent panel over the main menu"
  "04-main-menu|frontend_panels|shot-main.png|the main menu, its soldier model idling"
  "05-missions|frontend_panels|shot-missions.png|the missions panel"
  "06-shop-coins|frontend_panels|shot-shop-coins.png|the shop: coins"
  "07-shop-grenades|frontend_panels|shot-shop-grenades.png|the shop: grenades"
  "08-weapons-locked|frontend_panels|shot-weapons-pistol.png|the weapon carousel: the pistol's model, locked, for sale"
  "09-weapons-owned|frontend_panels|shot-weapons-owned.png|the weapon carousel: the pistol bought"
  "10-characters|frontend_panels|shot-characters.png|the character turntable: a soldier model on its hole"
  "11-daily-bonus|frontend_panels|shot-daily.png|the daily chest"
  "12-daily-reward|frontend_panels|shot-daily-paid.png|the daily chest's reward"
  "13-settings|frontend_panels|shot-settings.png|the settings panel"
  "14-layout-editor|frontend_panels|shot-customization.png|the control layout editor"
  "15-info|frontend_panels|shot-info.png|the info panel"
  "16-popup|frontend_panels|shot-popup.png|a popup"
  "17-interstitial|interstitial_and_banner|shot-interstitial.png|an interstitial card"
  "18-rewarded-video|rewarded_video_card|shot-video.png|a rewarded video card"
  "19-level-selection|frontend_panels|shot-levels.png|the level selection"
  "20-level-start|frontend_panels|shot-levels-picked.png|the level selection's start panel"
  "21-loading|gallery_loading|last|the loading screen"
  "22-level-elite-mission|level_panels|shot-level.png|an Elite Mission level's HUD (level 1)"
  "23-level-royale-battle|gallery_royale_battle|last|a Royale Battle level's HUD (level 15)"
  "24-level-combat-field|gallery_combat_field|last|a Combat Field level's HUD (level 25)"
  "25-hud-under-banner|hud_under_banner|shot-hud-under-banner.png|a level's HUD under the banner"
  "26-pause|level_panels|shot-pause.png|the pause panel"
  "27-level-settings|level_settings|shot-settings.png|the settings from a level"
  "28-level-complete|level_panels|shot-complete.png|the level-complete panel"
  "29-game-over|hud_under_banner|shot-game-over-under-banner.png|the game-over panel"
)

declare -A played=()
for row in "${gallery[@]}"; do
  IFS='|' read -r _ scenario _ _ <<<"$row"
  [ -n "${played[$scenario]:-}" ] && continue
  played[$scenario]=1
  mkdir -p "$work/$scenario"
  (cd "$work/$scenario" && "$root/scripts/with-xvfb.sh" "$game" --mute \
      --script "$root/scenarios/window/$scenario.scn" --screenshot last.png > log.txt 2>&1) ||
    { echo "screen_gallery: $scenario failed:" >&2; tail -5 "$work/$scenario/log.txt" >&2; exit 1; }
done

mkdir -p "$out"
rm -f "$out"/*.png
{
  echo "# Screens"
  echo
  echo "Every screen of the game at 1280x720, made by \`scripts/screen_gallery.sh\` from the"
  echo "window scenarios (\`scenarios/window/\`) under Xvfb with Mesa's software renderer."
  echo
} > "$out/README.md"
for row in "${gallery[@]}"; do
  IFS='|' read -r name scenario picture about <<<"$row"
  [ "$picture" = last ] && picture=last.png
  cp "$work/$scenario/$picture" "$out/$name.png"
  printf '## %s\n\n![%s](%s.png)\n\n' "$about" "$about" "$name" >> "$out/README.md"
done
echo "screen_gallery: ${#gallery[@]} pictures in ${out#$root/}"
