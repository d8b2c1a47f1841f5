"""Pictures, armatures and layouts (the art package), for tools/assetgen/make."""
import os

from art import board, dialogs, gameui, icon, menus
from art.paint import FONT_BOLD
from art.rig import write_if_changed


def generate(assets):
    # The layouts' text is DejaVu Sans Bold; the family's licence is already in fonts/.
    with open(FONT_BOLD, "rb") as f:
        write_if_changed(os.path.join(assets, "fonts", os.path.basename(FONT_BOLD)), f.read())
    board.generate(assets)
    gameui.generate(assets)
    pictures = dialogs.generate(assets)
    menus.generate(assets, pictures)
    icon.generate(assets)
