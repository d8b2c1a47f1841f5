"""Pictures, armatures and UI layouts of the game, drawn by our own code.

`build(assets_dir)` writes everything this package makes into the asset
folder; tools/assetgen/make calls it after the data files are written.
"""
