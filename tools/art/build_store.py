"""Draws every picture of the store and the icons of its screens again: run `python3 build_store.py` here after
changing a script."""
import importlib

SCRIPTS = ["wallpapers", "store_wear", "store_costumes", "store_accessories", "store_gear", "store_skins",
           "store_office", "store_home", "store_plants", "store_music", "store_stationery", "store_sports", "store_science",
           "store_food", "store_meals", "store_sweets", "store_fruit", "store_drinks",
           "store_pets", "store_animals", "store_critters", "plaque", "store_limited", "store_effects", "ui_store", "ui_music", "ui_social"]

if __name__ == "__main__":
    for name in SCRIPTS:
        importlib.import_module(name).build()
