function [subject, device, helium] = qel_info_subject (V, T, mi)
%QEL_INFO_SUBJECT  The subject, device and helium records of an info.
%
%   [subject, device, helium] = qel_info_subject (V, T, mi): each a struct
%   of the tags its one block in block mi has (MNE-Python reads none when
%   there are more), or [] without one.  subject: id, his_id, last_name,
%   first_name, middle_name, birthday ([year, month, day]), sex, hand,
%   weight and height (columns, as stored); device: type, model, serial,
%   site; helium: he_level_raw, helium_level, orig_file_guid, meas_date
%   ([secs, usecs]).
  C = qel_tag_codes ();
  subject = one_block (V, T, mi, C.FIFFB_SUBJECT, { ...
      C.FIFF_SUBJ_ID, 'id', 'whole'; C.FIFF_SUBJ_HIS_ID, 'his_id', 'text'; ...
      C.FIFF_SUBJ_LAST_NAME, 'last_name', 'text'; C.FIFF_SUBJ_FIRST_NAME, 'first_name', 'text'; ...
      C.FIFF_SUBJ_MIDDLE_NAME, 'middle_name', 'text'; C.FIFF_SUBJ_BIRTH_DAY, 'birthday', 'julian'; ...
      C.FIFF_SUBJ_SEX, 'sex', 'whole'; C.FIFF_SUBJ_HAND, 'hand', 'whole'; ...
      C.FIFF_SUBJ_WEIGHT, 'weight', 'values'; C.FIFF_SUBJ_HEIGHT, 'height', 'values'});
  device = one_block (V, T, mi, C.FIFFB_DEVICE, { ...
      C.FIFF_DEVICE_TYPE, 'type', 'text'; C.FIFF_DEVICE_MODEL, 'model', 'text'; ...
      C.FIFF_DEVICE_SERIAL, 'serial', 'text'; C.FIFF_DEVICE_SITE, 'site', 'text'});
  helium = one_block (V, T, mi, C.FIFFB_HELIUM, { ...
      C.FIFF_HE_LEVEL_RAW, 'he_level_raw', 'number'; C.FIFF_HELIUM_LEVEL, 'helium_level', 'number'; ...
      C.FIFF_ORIG_FILE_GUID, 'orig_file_guid', 'text'; C.FIFF_MEAS_DATE, 'meas_date', 'row'});
end

function s = one_block (V, T, mi, kind, fields)
  s = [];
  b = qel_tag_find_blocks (T, kind, mi);
  if numel (b) ~= 1
    return;
  end
  s = qel_info_fields (V, T, qel_tag_dir (T, b), fields);
end
