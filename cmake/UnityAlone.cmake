# Sources that compile alone in a unity build (cmake/Project.cmake, CV_UNITY_BATCH): each has
# file-local names (in an anonymous namespace) that another source of its target uses too, or macros
# that break the next. Paths are relative to the repository's root; "folder/" names every source of
# the folder (not of its subfolders). Renaming the clashing names lets a source leave this list.
set(CV_UNITY_ALONE
    # Winsock 2 must come before any <windows.h>.
    uploader/core/SocketTransfer.cpp
    # The readers share kFormatName, Invalid, MissingData, ReadHeader and friends, and so do their tests.
    codecs/raster/AutodeskReader.cpp
    codecs/raster/CutReader.cpp
    codecs/raster/GifReader.cpp
    codecs/raster/PcdReader.cpp
    codecs/raster/PngReader.cpp
    codecs/raster/PortableMapReader.cpp
    codecs/raster/PsdReader.cpp
    codecs/raster/PspReader.cpp
    codecs/raster/RlaReader.cpp
    codecs/raster/SgiReader.cpp
    codecs/raster/TargaReader.cpp
    codecs/raster/tests/GifReader_test.cpp
    codecs/raster/tests/PcdReader_test.cpp
    codecs/raster/tests/PNGGraphic_test.cpp
    codecs/raster/tests/PngReader_test.cpp
    codecs/raster/tests/PortableMapReader_test.cpp
    codecs/raster/tests/PsdReader_test.cpp
    codecs/raster/tests/PspReader_test.cpp
    codecs/raster/tests/ReaderRegistration_test.cpp
    codecs/raster/tests/RlaReader_test.cpp
    codecs/raster/tests/SgiReader_test.cpp
    codecs/raster/tests/TargaReader_test.cpp
    # Time units, buffer counts and test picture sizes of the same names.
    pipeline/encoder/VideoEncoder.cpp
    pipeline/encoder/tests/AviMuxRecording_test.cpp
    pipeline/encoder/tests/CaptureRecording_test.cpp
    pipeline/system_filters/AviMuxPins.cpp
    pipeline/system_filters/WaveInRecorder.cpp
    pipeline/system_filters/tests/ColourConverter_test.cpp
    pipeline/system_filters/tests/InfTeeFilter_test.cpp
    # Helpers named alike (BytesOf, Clamp, HasWildcard, Show, ToRECT, WriteFile, kBackground, kClientWidth,
    # kFrame, kRepeatPeriod).
    recorder/forms/OptionForm.cpp
    skin/colour/tests/ColourPicture_test.cpp
    skin/controls/tests/SkinControlLeaks_test.cpp
    skin/controls/tests/SkinHintGeometry_test.cpp
    skin/dialogs/SkinOpenDialog.cpp
    skin/edits/SkinInnerListPaint.cpp
    skin/edits/SkinListBox.cpp
    skin/edits/SkinListBoxPaint.cpp
    skin/files/tests/ZlibStreams_test.cpp
    skin/form/FormLayerBorder.cpp
    skin/form/SkinFormStates.cpp
    skins/gallery/SkinFormGallery_test.cpp
    uploader/core/tests/PostBody_test.cpp
    uploader/forms/CFYMainForm.cpp
    # The toolkit's panel (toolkit/controls/Panel.h) and the skinned one name their bevel styles alike.
    skin/controls/tests/SkinPageControl_test.cpp
    skin/controls/tests/SkinScrollBar_test.cpp
    skin/controls/tests/SkinTrackBar_test.cpp
    skin/controls/tests/SkinViews_test.cpp
    # <windowsx.h> makes macros of names the toolkit's tree view uses (GetFirstChild, GetNextSibling).
    skin/shell/ShellListView.cpp
    skin/shell/ShellTreeView.cpp
    # The embedded browser built in batches leaves ten more GDI objects after a hundred form cycles
    # (web_browser_tests); not yet understood, so its sources and tests compile alone.
    web/browser/
    # Built in batches, the password edit's tests found TEditCharCase unregistered; not yet understood.
    skin/text_fields/
    skin/text_fields/tests/
    web/browser/tests/
)
