"""Data folders as the app left them, and saved states put into them as an earlier run (or damage) would:
the app itself makes each store, real SQLite changes its rows."""
import json
import shutil
import sqlite3
from pathlib import Path

from app import STORE, App

STATE_KEY = "STATE"
TEXT = 2  # the store's type code of a text row


def new_folder(binary, folder):
    """A data folder whose store the app made (and left empty of saves)."""
    folder = Path(folder)
    shutil.rmtree(folder, ignore_errors=True)
    App(binary, folder).quit()
    return folder


def write_row(folder, key, type_code, ivalue=None, tvalue=None):
    """Puts one row into the folder's store as it is, bytes and all (tvalue: bytes, stored as text)."""
    db = sqlite3.connect(Path(folder) / STORE)
    try:
        db.execute("DELETE FROM prefs WHERE key = ?", (key,))
        db.execute("INSERT INTO prefs(key, type, ivalue, tvalue) VALUES(?, ?, ?, CAST(? AS TEXT))",
                   (key, type_code, ivalue, tvalue))
        db.commit()
    finally:
        db.close()  # the last connection folds the write-ahead log back: one file remains


def stored_bytes(folder, key):
    """The bytes stored under a key, as they are on disk, or None."""
    db = sqlite3.connect(Path(folder) / STORE)
    try:
        row = db.execute("SELECT CAST(tvalue AS BLOB) FROM prefs WHERE key = ?", (key,)).fetchone()
    finally:
        db.close()
    return row[0] if row else None


def write_state(folder, text):
    write_row(folder, STATE_KEY, TEXT, tvalue=text if isinstance(text, bytes) else text.encode())


def folder_with_state(binary, folder, state):
    folder = new_folder(binary, folder)
    write_state(folder, json.dumps(state))
    return folder


def copy_folder(template, folder):
    folder = Path(folder)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(template, folder)
    return folder


def forget_shared_memory(folder):
    """A power cut takes the shared-memory index with it (it lives in memory; the file is only its
    backing)."""
    (Path(folder) / (STORE + "-shm")).unlink(missing_ok=True)
