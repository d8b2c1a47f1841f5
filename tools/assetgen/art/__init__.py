"""Pictures, armatures and UI layouts of the game, drawn by our own code.

tools/assetgen/artwork.py runs it (as the make module "artwork"):

- paint.py   drawing at 4x and scaling down (anti-aliasing), the symbols
- faces.py   the round things: ordinary bubbles (colour + white symbol), the
             special bubbles, gems, cloud, tiles, fur balls, coins, glows
- rig.py     armature files (bones, movements, frame events) and the check
             that an armature has every movement the catalog asks for
- motions.py the movements bubbles share (Static, Round, Add, Moving, Remove,
             Fly, Collect, hits), picked by a movement name's suffix
- uikit.py   panels, pill and icon buttons, stars, digit strips, and the
             layout builder (widgets, Add/Remove animations)
- board.py   background, launcher, ceiling, aim dots, every armature of the
             type tables, skill shots, fur balls and board effects
- gameui.py  the in-game display, the strips and pictures the UI
             configuration names, goal stars, combo texts and effects
- dialogs.py shop, pause, result, revive, rate, free coins, tutorial
- menus.py   welcome screen, level map, gift box, coins reward, loading

Names come from catalog.py: a new bubble type there gets its armature once
board.look_of() knows how it looks (it raises for an unknown name).
"""
