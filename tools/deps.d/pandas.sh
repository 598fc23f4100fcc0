# MNE-Python reads and writes annotations as .csv through pandas (the
# fixtures of tests/mne/make_family_fixtures.py).
PACKAGES="$PACKAGES python3-pandas"
