# Sourced by the run command: where things of its Wine prefix lie on the Linux side. The prefix is the
# one scripts/wine-run.sh uses: CV_WINEPREFIX when set, else the developer prefix in the cache.
run_prefix() {
    printf '%s\n' "${CV_WINEPREFIX:-$CV_CACHE_ROOT/wineprefix-dev}"
}

# Wine names the prefix's user folder after the Linux user.
prefix_user_folder() {
    printf '%s/drive_c/users/%s\n' "$(run_prefix)" "$(id -un)"
}

# Chatvault's recordings folder until the user chooses another: "My Videos" in the user's documents
# (Wine's shell folders have no "My Video" value, so Chatvault takes the documents' "My Videos").
recordings_folder_on_linux() {
    printf '%s/Documents/My Videos\n' "$(prefix_user_folder)"
}

# The prefix's %TEMP%, where its stub browser logs the addresses it is asked to open.
prefix_temp_folder() {
    printf '%s/Temp\n' "$(prefix_user_folder)"
}
