function C = qel_tag_codes ()
%QEL_TAG_CODES  The FIFF codes, sizes and module command codes the reader uses.
%
%   C = qel_tag_codes () is a struct of named constants: FIFF tag kinds
%   (FIFF_*), block kinds (FIFFB_*), data types (FIFFT_*), units
%   (FIFF_UNIT_*) and values (FIFFV_*: channel kinds, coil types, ...)
%   with MNE-Python's names; OLD_* for numbers MNE-Python once wrote and
%   still reads; the layout of a tag header and a channel record; the tag
%   walk's bounds; sets of channel types (*_CH_TYPES, cells of
%   MNE-Python's type names); and the qel_core command codes (CMD_*).
%   qel_tag_sample_type has the sample types of data buffers.
  persistent c
  if isempty (c)
    % ---- sizes (bytes)
    c.TAG_HEADER = 16;             % kind, type, size, next: four int32
    c.CH_INFO_SIZE = 96;           % a channel record
    c.CH_INFO_NAME = 80;           % where its 16-byte name starts
    c.CH_NAME_LEN = 16;
    c.CH_LOC_LEN = 12;             % floats of a channel's position and axes
    c.ID_SIZE = 20;                % a file or block id: version, machine (2), secs, usecs
    c.WALK_BIG_TAG = 65536;        % tags above this are stepped over by their headers
    c.WALK_WINDOW_MIN = 131072;
    c.WALK_WINDOW_MAX = 4194304;
    c.WALK_RUN_HEADERS = 4096;     % headers of a run of large tags read at a time
    c.WALK_JUMP_WINDOW = 4096;     % the first window where the tag chain jumps to
    c.DIR_ENTRY = 16;              % a stored directory's entry: kind, type, size, pos
    c.MATRIX_DIMS_3D = 16;         % a 3-D matrix's trailer: three dims and their count, int32

    % ---- tag kinds
    c.FIFF_FILE_ID = 100;
    c.FIFF_DIR_POINTER = 101;
    c.FIFF_DIR = 102;
    c.FIFF_BLOCK_ID = 103;
    c.FIFF_BLOCK_START = 104;
    c.FIFF_BLOCK_END = 105;
    c.FIFF_FREE_LIST = 106;
    c.FIFF_NOP = 108;
    c.FIFF_PARENT_BLOCK_ID = 110;
    c.FIFF_REF_ROLE = 115;
    c.FIFF_REF_FILE_NUM = 117;
    c.FIFF_REF_FILE_NAME = 118;
    % split raw files: the reference to the part before, and its id
    c.FIFF_REF_FILE_ID = 116;
    c.FIFF_NCHAN = 200;
    c.FIFF_SFREQ = 201;
    c.FIFF_CH_INFO = 203;
    c.FIFF_MEAS_DATE = 204;
    c.FIFF_COMMENT = 206;
    c.FIFF_DESCRIPTION = 206;      % MNE-Python's other name for FIFF_COMMENT
    c.FIFF_NAVE = 207;
    c.FIFF_FIRST_SAMPLE = 208;
    c.FIFF_LAST_SAMPLE = 209;
    c.FIFF_ASPECT_KIND = 210;
    c.FIFF_DIG_POINT = 213;
    c.FIFF_LOWPASS = 219;
    c.FIFF_COORD_TRANS = 222;
    c.FIFF_HIGHPASS = 223;
    c.FIFF_NO_SAMPLES = 228;
    c.FIFF_FIRST_TIME = 229;
    c.FIFF_NAME = 233;
    c.FIFF_DATA_PACK = 202;
    c.FIFF_LINE_FREQ = 235;
    c.FIFF_CH_SCAN_NO = 250;
    c.FIFF_CH_LOGICAL_NO = 251;
    c.FIFF_CH_KIND = 252;
    c.FIFF_CH_RANGE = 253;
    c.FIFF_CH_CAL = 254;
    c.FIFF_CH_LOC = 255;
    c.FIFF_CH_UNIT = 256;
    c.FIFF_CH_UNIT_MUL = 257;
    c.FIFF_CH_DACQ_NAME = 258;
    c.FIFF_CH_COIL_TYPE = 350;
    c.FIFF_CH_COORD_FRAME = 351;
    c.FIFF_DATA_BUFFER = 300;
    c.FIFF_DATA_SKIP = 301;
    c.FIFF_EPOCH = 302;
    c.FIFF_PROJ_ITEM_KIND = 3411;
    c.FIFF_PROJ_ITEM_TIME = 3412;
    c.FIFF_PROJ_ITEM_NVEC = 3414;
    c.FIFF_PROJ_ITEM_VECTORS = 3415;
    c.FIFF_PROJ_ITEM_CH_NAME_LIST = 3417;
    c.FIFF_BEM_POT_SOLUTION = 3110;   % the solution matrix of a BEM (qel_tag_file_kind)
    c.FIFF_MNE_COORD_FRAME = 3506;
    c.FIFF_MNE_CH_NAME_LIST = 3507;
    c.FIFF_MNE_PROJ_ITEM_ACTIVE = 3560;
    c.FIFF_MNE_EVENT_LIST = 3561;
    c.FIFF_MNE_EVENT_COMMENTS = 3566;
    c.FIFF_MNE_BASELINE_MIN = 3568;
    c.FIFF_MNE_BASELINE_MAX = 3569;
    c.FIFF_MNE_EPOCHS_SELECTION = 3800;
    c.FIFF_MNE_EPOCHS_DROP_LOG = 3801;
    % CTF compensation matrices and the named matrices that hold them.
    c.FIFF_MNE_ROW_NAMES = 3502;
    c.FIFF_MNE_COL_NAMES = 3503;
    c.FIFF_MNE_NROW = 3504;
    c.FIFF_MNE_NCOL = 3505;
    c.FIFF_MNE_CTF_COMP_KIND = 3580;
    c.FIFF_MNE_CTF_COMP_DATA = 3581;
    c.FIFF_MNE_CTF_COMP_CALIBRATED = 3582;
    % Covariance files.
    c.FIFF_MNE_COV_KIND = 3530;
    c.FIFF_MNE_COV_DIM = 3531;
    c.FIFF_MNE_COV = 3532;
    c.FIFF_MNE_COV_DIAG = 3533;
    c.FIFF_MNE_COV_EIGENVALUES = 3534;
    c.FIFF_MNE_COV_EIGENVECTORS = 3535;
    c.FIFF_MNE_COV_NFREE = 3536;
    c.FIFF_MNE_COV_METHOD = 3537;
    c.FIFF_MNE_COV_SCORE = 3538;
    % The rest of a measurement info, its history and its HPI records.
    c.FIFF_UTC_OFFSET = 159;
    c.FIFF_EXPERIMENTER = 212;
    c.FIFF_PROJ_ID = 500;
    c.FIFF_PROJ_NAME = 501;
    c.FIFF_GANTRY_ANGLE = 282;
    c.FIFF_MNE_CUSTOM_REF = 3567;
    c.FIFF_XPLOTTER_LAYOUT = 3501;
    c.FIFF_MNE_KIT_SYSTEM_ID = 3612;
    c.FIFF_DACQ_PARS = 150;
    c.FIFF_DACQ_STIM = 151;
    c.FIFF_EVENT_CHANNELS = 600;
    c.FIFF_EVENT_LIST = 601;
    c.FIFF_HPI_DIGITIZATION_ORDER = 247;
    c.FIFF_HPI_COILS_USED = 246;
    c.FIFF_HPI_COIL_MOMENTS = 240;
    c.FIFF_HPI_FIT_GOODNESS = 241;
    c.FIFF_HPI_FIT_GOOD_LIMIT = 243;
    c.FIFF_HPI_FIT_DIST_LIMIT = 244;
    c.FIFF_HPI_FIT_ACCEPT = 242;
    c.FIFF_CREATOR = 113;
    c.FIFF_HPI_NCOIL = 216;
    c.FIFF_HPI_COIL_NO = 245;
    c.FIFF_HPI_SLOPES = 215;
    c.FIFF_HPI_CORR_COEFF = 226;
    c.FIFF_HPI_COIL_FREQ = 236;
    c.FIFF_SUBJ_ID = 400;
    c.FIFF_SUBJ_HIS_ID = 410;
    c.FIFF_SUBJ_LAST_NAME = 403;
    c.FIFF_SUBJ_FIRST_NAME = 401;
    c.FIFF_SUBJ_MIDDLE_NAME = 402;
    c.FIFF_SUBJ_BIRTH_DAY = 404;
    c.FIFF_SUBJ_SEX = 405;
    c.FIFF_SUBJ_HAND = 406;
    c.FIFF_SUBJ_WEIGHT = 407;
    c.FIFF_SUBJ_HEIGHT = 408;
    c.FIFF_DEVICE_TYPE = 152;
    c.FIFF_DEVICE_MODEL = 153;
    c.FIFF_DEVICE_SERIAL = 154;
    c.FIFF_DEVICE_SITE = 155;
    c.FIFF_HE_LEVEL_RAW = 156;
    c.FIFF_HELIUM_LEVEL = 157;
    c.FIFF_ORIG_FILE_GUID = 158;
    c.FIFF_EVENT_CHANNEL = 602;
    c.FIFF_EVENT_BITS = 603;
    c.FIFF_PARENT_FILE_ID = 109;
    c.FIFF_SSS_JOB = 264;
    c.FIFF_SSS_FRAME = 263;
    c.FIFF_SSS_ORIGIN = 265;
    c.FIFF_SSS_ORD_IN = 266;
    c.FIFF_SSS_ORD_OUT = 267;
    c.FIFF_SSS_NMAG = 268;
    c.FIFF_SSS_COMPONENTS = 269;
    c.FIFF_SSS_NFREE = 278;
    c.FIFF_SSS_ST_CORR = 272;
    c.FIFF_SSS_ST_LENGTH = 279;
    c.FIFF_DECOUPLER_MATRIX = 800;
    c.FIFF_SSS_CAL_CHANS = 270;
    c.FIFF_SSS_CAL_CORRS = 271;
    c.OLD_CUSTOM_REF = 236;        % FIFF_MNE_CUSTOM_REF before MNE-Python 0.11
    % Kinds MNE-Python wrote before its 0.11 and still reads (it names them not).
    c.OLD_BASELINE_MIN = 304;
    c.OLD_BASELINE_MAX = 305;
    % Epochs files: rejection thresholds, the raw's rate.
    c.FIFF_MNE_EPOCHS_REJECT_FLAT = 3802;
    c.FIFF_MNE_EPOCHS_RAW_SFREQ = 3803;

    % ---- block kinds
    c.FIFFB_MEAS = 100;
    c.FIFFB_MEAS_INFO = 101;
    c.FIFFB_RAW_DATA = 102;
    c.FIFFB_PROCESSED_DATA = 103;
    c.FIFFB_EVOKED = 104;
    c.FIFFB_ASPECT = 105;
    c.FIFFB_ISOTRAK = 107;
    c.FIFFB_HPI_RESULT = 109;
    c.FIFFB_CONTINUOUS_DATA = 112;
    c.FIFFB_CH_INFO = 113;
    c.FIFFB_EVENTS = 115;
    c.FIFFB_REF = 118;
    c.FIFFB_IAS_RAW_DATA = 119;
    c.FIFFB_IAS_ASPECT = 120;
    c.FIFFB_SPHERE = 300;
    c.FIFFB_BEM = 310;
    c.FIFFB_PROJ = 313;
    c.FIFFB_PROJ_ITEM = 314;
    c.FIFFB_MNE_SOURCE_SPACE = 351;
    c.FIFFB_MNE_FORWARD_SOLUTION = 352;
    c.FIFFB_MNE_COV = 355;
    c.FIFFB_MNE_INVERSE_SOLUTION = 356;
    c.FIFFB_MNE_BAD_CHANNELS = 359;
    c.FIFFB_MNE_EVENTS = 361;
    c.FIFFB_MNE_MORPH_MAP = 362;
    c.FIFFB_MNE_NAMED_MATRIX = 357;
    c.FIFFB_MNE_CTF_COMP = 370;
    c.FIFFB_MNE_CTF_COMP_DATA = 371;
    c.FIFFB_MNE_EPOCHS = 373;
    c.FIFFB_MNE_ICA = 374;
    c.FIFFB_MNE_ANNOTATIONS = 3810;
    % Blocks of the rest of a measurement info.
    c.FIFFB_DACQ_PARS = 117;
    c.FIFFB_HPI_MEAS = 108;
    c.FIFFB_HPI_COIL = 110;
    c.FIFFB_SUBJECT = 106;
    c.FIFFB_DEVICE = 124;
    c.FIFFB_HELIUM = 125;
    c.FIFFB_HPI_SUBSYSTEM = 121;
    c.FIFFB_PROCESSING_HISTORY = 900;
    c.FIFFB_PROCESSING_RECORD = 901;
    c.FIFFB_SSS_INFO = 502;
    c.FIFFB_SSS_ST_INFO = 504;
    c.FIFFB_CHANNEL_DECOUPLER = 501;
    c.FIFFB_SSS_CAL = 503;
    c.FIFFB_IAS = 510;
    c.OLD_EPOCHS_BLOCK = 122;      % FIFFB_MNE_EPOCHS before MNE-Python 0.11
    c.OLD_ICA_BLOCK = 123;         % FIFFB_MNE_ICA before MNE-Python 0.11

    % ---- data types
    c.FIFFT_VOID = 0;
    c.FIFFT_SHORT = 2;
    c.FIFFT_INT = 3;
    c.FIFFT_FLOAT = 4;
    c.FIFFT_DOUBLE = 5;
    c.FIFFT_USHORT = 7;
    c.FIFFT_UINT = 8;
    c.FIFFT_DAU_PACK16 = 16;
    c.FIFFT_COMPLEX_FLOAT = 20;
    c.FIFFT_COMPLEX_DOUBLE = 21;
    c.FIFFT_OLD_PACK = 23;
    c.FIFFT_STRING = 10;
    c.FIFFT_CH_INFO_STRUCT = 30;
    c.FIFFT_ID_STRUCT = 31;
    c.FIFFT_DIR_ENTRY_STRUCT = 32;
    c.FIFFT_DIG_POINT_STRUCT = 33;
    c.FIFFT_COORD_TRANS_STRUCT = 35;
    c.FIFFT_MATRIX_CODE = 65536;   % a matrix type is its element type plus a multiple of this
    c.FIFFT_MATRIX = 1073741824;   % a dense matrix: its element type plus this

    % ---- values
    c.FIFFV_PROJ_ITEM_FIELD = 1;
    % SSP: the average-reference projector, which may lose channels freely
    c.FIFFV_PROJ_ITEM_EEG_AVREF = 10;
    c.FIFFV_COORD_UNKNOWN = 0;
    c.FIFFV_COORD_DEVICE = 1;
    c.FIFFV_COORD_HEAD = 4;
    c.FIFFV_POINT_EEG = 3;         % a digitization point's kind: an EEG electrode
    c.FIFFV_ROLE_NEXT_FILE = 2;
    c.FIFFV_ROLE_PREV_FILE = 1;    % a split raw file's reference to the part before
    c.FIFFV_NO_MEAS_DATE = 2147483647;   % [0, this] as a date: none recorded
    c.FIFFV_NEXT_SEQ = 0;          % a tag's next field: the tag that follows
    c.FIFFV_NEXT_NONE = -1;        % ... none: the last tag
    c.FIFFC_VERSION = 65540;       % the format version a written file id gives: 1.4

    % Frames and values of the rest of a measurement info.
    c.FIFFV_MNE_COORD_CTF_DEVICE = 1001;
    c.FIFFV_MNE_COORD_CTF_HEAD = 1004;
    c.FIFFV_MNE_CUSTOM_REF_OFF = 0;
    c.FIFFV_MNE_CUSTOM_REF_ON = 1;
    c.FIFFV_MNE_CUSTOM_REF_CSD = 2;
    c.FIFFT_JULIAN = 6;
    c.MATRIX_CCS = 16400;          % sparse matrix codings: the type over FIFFT_MATRIX_CODE
    c.MATRIX_RCS = 16416;
    c.JULIAN_DATENUM = 1721059;    % a Julian day number less datenum of its day

    % Channel kinds
    c.FIFFV_MEG_CH = 1;
    c.FIFFV_EEG_CH = 2;
    c.FIFFV_STIM_CH = 3;
    c.FIFFV_BIO_CH = 102;
    c.FIFFV_MCG_CH = 201;
    c.FIFFV_EOG_CH = 202;
    c.FIFFV_REF_MEG_CH = 301;
    c.FIFFV_EMG_CH = 302;
    c.FIFFV_ECG_CH = 402;
    c.FIFFV_MISC_CH = 502;
    c.FIFFV_RESP_CH = 602;
    c.FIFFV_QUAT_0 = 700;          % 700 to 709: the continuous HPI channels
    c.FIFFV_HPI_MOV = 709;
    c.FIFFV_SEEG_CH = 802;
    c.FIFFV_DBS_CH = 803;
    c.FIFFV_SYST_CH = 900;
    c.FIFFV_ECOG_CH = 902;
    c.FIFFV_IAS_CH = 910;
    c.FIFFV_EXCI_CH = 920;
    c.FIFFV_DIPOLE_WAVE = 1000;
    c.FIFFV_GOODNESS_FIT = 1001;
    c.FIFFV_FNIRS_CH = 1100;
    c.FIFFV_TEMPERATURE_CH = 1200;
    c.FIFFV_GALVANIC_CH = 1300;

    % Units and coil types
    c.FIFF_UNIT_NONE = -1;
    c.FIFF_UNIT_V = 107;
    c.FIFF_UNIT_T = 112;
    c.FIFF_UNIT_T_M = 201;
    c.FIFF_UNIT_AM = 202;
    c.FIFF_UNITM_NONE = 0;
    c.FIFFV_COIL_NONE = 0;
    c.FIFFV_COIL_VV_PLANAR_T1 = 3012;
    c.FIFFV_COIL_VV_MAG_T3 = 3024;
    c.FIFFV_COIL_EEG = 1;
    c.FIFFV_COIL_EEG_BIPOLAR = 5;
    c.FIFFV_COIL_EEG_CSD = 6;
    c.FIFFV_COIL_FNIRS_HBO = 300;
    c.FIFFV_COIL_FNIRS_HBR = 301;
    c.FIFFV_COIL_FNIRS_CW_AMPLITUDE = 302;
    c.FIFFV_COIL_FNIRS_OD = 303;
    c.FIFFV_COIL_FNIRS_FD_AC_AMPLITUDE = 304;
    c.FIFFV_COIL_FNIRS_FD_PHASE = 305;
    % CTF compensation kinds (the kind tag of a matrix) and the grades
    % they are; coil types carry the grade of MEG channels above bit 16.
    c.CTF_COMP_G1BR = hex2dec ('47314252');
    c.CTF_COMP_G2BR = hex2dec ('47324252');
    c.CTF_COMP_G3BR = hex2dec ('47334252');
    c.COIL_GRADE_SHIFT = 65536;

    % Aspect kinds of evoked sets, with MNE-Python's names for them.
    % 'dipole_amplitude_cuvre' is MNE-Python's own spelling: kept, so that
    % the kinds equal its kinds.
    c.FIFFV_ASPECT_AVERAGE = 100;
    c.FIFFV_ASPECT_STD_ERR = 101;
    c.ASPECT_NAMES = {c.FIFFV_ASPECT_AVERAGE, 'average'; c.FIFFV_ASPECT_STD_ERR, 'standard_error'; ...
                      102, 'single_epoch'; 103, 'partial_average'; 104, 'alternating_subaverage'; ...
                      105, 'sample_cut_out_by_graph'; 106, 'power_density_spectrum'; ...
                      200, 'dipole_amplitude_cuvre'; 1100, 'squid_modulation_lower_bound'; ...
                      1101, 'squid_modulation_upper_bound'; 1102, 'squid_gate_setting'};

    % ---- channel type sets, by MNE-Python's channel_type names
    % every type a channel can have (qel_chan_types)
    c.CH_TYPES = {'mag', 'grad', 'ref_meg', 'eeg', 'csd', 'stim', 'eog', 'ecg', 'emg', 'misc', 'resp', ...
                  'chpi', 'exci', 'ias', 'syst', 'seeg', 'dipole', 'gof', 'bio', 'ecog', 'dbs', ...
                  'temperature', 'gsr', 'hbo', 'hbr', 'fnirs_cw_amplitude', 'fnirs_fd_ac_amplitude', ...
                  'fnirs_fd_phase', 'fnirs_od'};
    % MNE's _FNIRS_CH_TYPES_SPLIT, what the pick 'fnirs' takes
    c.FNIRS_CH_TYPES = {'hbo', 'hbr', 'fnirs_cw_amplitude', 'fnirs_fd_ac_amplitude', 'fnirs_fd_phase', 'fnirs_od'};
    % MNE's _DATA_CH_TYPES_SPLIT: the data channels (_pick_data_channels
    % adds 'ref_meg' with with_ref_meg, the default)
    c.DATA_CH_TYPES = [{'mag', 'grad', 'eeg', 'csd', 'seeg', 'ecog', 'dbs'}, c.FNIRS_CH_TYPES];
    % what _pick_data_channels (with_aux=True) adds: baselines correct these too
    c.AUX_CH_TYPES = {'eog', 'ecg', 'emg', 'bio'};

    % ---- source spaces, BEM, forward and inverse solutions, ICA: blocks,
    % tag kinds and values
    c.FIFFB_BEM_SURF = 311;
    c.FIFFB_MNE_ENV = 358;
    c.FIFFB_MNE_PARENT_MRI_FILE = 353;
    c.FIFFB_MNE_PARENT_MEAS_FILE = 354;
    c.FIFF_MNE_SOURCE_SPACE_ID = 3517;
    c.FIFF_MNE_SOURCE_SPACE_TYPE = 3518;
    c.FIFF_MNE_SOURCE_SPACE_VOXEL_DIMS = 3596;
    c.FIFF_MNE_SOURCE_SPACE_INTERPOLATOR = 3597;
    c.FIFF_MNE_SOURCE_SPACE_MRI_FILE = 3598;
    c.FIFF_MRI_WIDTH = 2010;
    c.FIFF_MRI_HEIGHT = 2012;
    c.FIFF_MRI_DEPTH = 2014;
    c.FIFF_MNE_FILE_NAME = 3508;
    c.FIFF_MNE_SOURCE_SPACE_NNEIGHBORS = 3594;
    c.FIFF_MNE_SOURCE_SPACE_NEIGHBORS = 3595;
    c.FIFF_MNE_SOURCE_SPACE_NPOINTS = 3512;
    c.FIFF_BEM_SURF_NTRI = 3104;
    c.FIFF_MNE_SOURCE_SPACE_NTRI = 3590;
    c.FIFF_MNE_SOURCE_SPACE_POINTS = 3510;
    c.FIFF_MNE_SOURCE_SPACE_NORMALS = 3511;
    c.FIFF_BEM_SURF_TRIANGLES = 3106;
    c.FIFF_MNE_SOURCE_SPACE_TRIANGLES = 3591;
    c.FIFF_MNE_SOURCE_SPACE_NUSE = 3514;
    c.FIFF_MNE_SOURCE_SPACE_SELECTION = 3513;
    c.FIFF_MNE_SOURCE_SPACE_NUSE_TRI = 3592;
    c.FIFF_MNE_SOURCE_SPACE_USE_TRIANGLES = 3593;
    c.FIFF_MNE_SOURCE_SPACE_NEAREST = 3515;
    c.FIFF_MNE_SOURCE_SPACE_NEAREST_DIST = 3516;
    c.FIFF_MNE_SOURCE_SPACE_DIST = 3599;
    c.FIFF_MNE_SOURCE_SPACE_DIST_LIMIT = 3600;
    c.FIFF_MNE_ENV_WORKING_DIR = 3550;
    c.FIFF_MNE_ENV_COMMAND_LINE = 3551;
    c.FIFF_BEM_SURF_ID = 3101;
    c.FIFF_BEM_SURF_NAME = 3102;
    c.FIFF_BEM_SURF_NNODE = 3103;
    c.FIFF_BEM_SURF_NODES = 3105;
    c.FIFF_BEM_SURF_NORMALS = 3107;
    c.FIFF_BEM_SIGMA = 3113;
    c.FIFF_BEM_COORD_FRAME = 3112;
    c.FIFF_BEM_APPROX = 3111;
    c.FIFF_MNE_FORWARD_SOLUTION = 3520;
    c.FIFF_MNE_FORWARD_SOLUTION_GRAD = 3523;
    c.FIFF_MNE_SOURCE_ORIENTATION = 3521;
    c.FIFF_MNE_INCLUDED_METHODS = 3522;
    c.FIFF_MNE_INVERSE_FIELDS = 3541;
    c.FIFF_MNE_INVERSE_FULL = 3544;
    c.FIFF_MNE_INVERSE_LEADS = 3540;
    c.FIFF_MNE_INVERSE_LEADS_WEIGHTED = 3546;
    c.FIFF_MNE_INVERSE_SING = 3542;
    c.FIFF_MNE_INVERSE_SOURCE_ORIENTATIONS = 3545;
    c.FIFF_MNE_INVERSE_SOURCE_UNIT = 3547;
    c.FIFF_MNE_PRIORS_USED = 3543;
    c.FIFF_MNE_ICA_INTERFACE_PARAMS = 3601;
    c.FIFF_MNE_ICA_CHANNEL_NAMES = 3602;
    c.FIFF_MNE_ICA_WHITENER = 3603;
    c.FIFF_MNE_ICA_PCA_COMPONENTS = 3604;
    c.FIFF_MNE_ICA_PCA_EXPLAINED_VAR = 3605;
    c.FIFF_MNE_ICA_PCA_MEAN = 3606;
    c.FIFF_MNE_ICA_MATRIX = 3607;
    c.FIFF_MNE_ICA_BADS = 3608;
    c.FIFF_MNE_ICA_MISC_PARAMS = 3609;
    c.FIFFV_MNE_SURF_UNKNOWN = -1;
    c.FIFFV_MNE_SURF_LEFT_HEMI = 101;
    c.FIFFV_MNE_SURF_RIGHT_HEMI = 102;
    c.FIFFV_MNE_SPACE_SURFACE = 1;
    c.FIFFV_MNE_SPACE_VOLUME = 2;
    c.FIFFV_MNE_SPACE_DISCRETE = 3;
    c.FIFFV_MNE_COORD_MRI_VOXEL = 2001;
    c.FIFFV_MNE_COORD_RAS = 2002;
    c.FIFFV_COORD_MRI = 5;
    c.FIFFV_BEM_SURF_ID_UNKNOWN = -1;
    c.FIFFV_BEM_SURF_ID_BRAIN = 1;
    c.FIFFV_BEM_SURF_ID_SKULL = 3;
    c.FIFFV_BEM_SURF_ID_HEAD = 4;
    c.FIFFV_BEM_APPROX_CONST = 1;
    c.FIFFV_BEM_APPROX_LINEAR = 2;
    c.FIFFV_MNE_FIXED_ORI = 1;
    c.FIFFV_MNE_FREE_ORI = 2;
    c.FIFFV_MNE_MEG = 1;
    c.FIFFV_MNE_EEG = 2;
    c.FIFFV_MNE_MEG_EEG = 3;
    c.FIFFV_MNE_SENSOR_COV = 1;
    c.FIFFV_MNE_SOURCE_COV = 2;
    c.FIFFV_MNE_NOISE_COV = 1;
    c.FIFFV_MNE_DEPTH_PRIOR_COV = 5;
    c.FIFFV_MNE_ORIENT_PRIOR_COV = 6;
    c.FIFFV_MNE_FMRI_PRIOR_COV = 3;
    c.FIFFV_MNE_UNKNOWN_ORI = 0;
    c.FIFF_UNIT_AM_M2 = 203;
    c.FIFF_UNIT_AM_M3 = 204;

    % ---- qel_core commands
    c.CMD_FILE_CHECK = 1;
    c.CMD_BE_UINT32 = 2;           % big-endian runs: uint32, int32, single, int16
    c.CMD_BE_INT32 = 3;
    c.CMD_BE_SINGLE = 4;
    c.CMD_BE_INT16 = 5;
    c.CMD_TAG_LIST = 7;
    c.CMD_CH_INFO = 8;
    c.CMD_EVOKED = 10;
    c.CMD_DIG = 15;
    c.CMD_UINT32 = 16;             % payloads to double: uint32, int32, float, int16
    c.CMD_INT32 = 17;
    c.CMD_FLOAT = 18;
    c.CMD_INT16 = 19;
    c.CMD_MATRIX = 20;
    c.CMD_TRANS = 21;
  end
  C = c;
end
