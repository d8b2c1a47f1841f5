"""Pictures, armatures and layouts (the art package), for tools/assetgen/make."""
from art import board


def generate(assets):
    board.generate(assets)
