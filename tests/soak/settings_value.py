#!/usr/bin/env python3
"""Prints one value of a settings file, or the default when the key is absent.
Exits 1 (printing why) when the file is not a property list with a dict at the top.
   settings_value.py FILE KEY DEFAULT"""
import plistlib
import sys

path, key, default = sys.argv[1:4]
try:
    with open(path, "rb") as f:
        values = plistlib.load(f, fmt=plistlib.FMT_XML)
except FileNotFoundError:
    print(default)
    sys.exit(0)
except Exception as error:  # any parse error is a damaged file
    print(f"{path}: {error}")
    sys.exit(1)
if not isinstance(values, dict):
    print(f"{path}: no dict at the top")
    sys.exit(1)
value = values.get(key, default)
print(int(value) if isinstance(value, (bool, int)) else value)
