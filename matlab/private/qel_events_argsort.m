function a = qel_events_argsort (v)
%QEL_EVENTS_ARGSORT  numpy's default argsort (introsort) of a vector.
%
%   a = qel_events_argsort (v) gives the 1-based permutation numpy 1.24's
%   np.argsort (v) gives: a median-of-three quicksort, insertion sort up to
%   16 elements, heapsort past its depth limit.  It is not stable, and
%   MNE-Python orders the events of one sample by it.  Without ties any
%   sort agrees, and a stable one is used.
  v = v(:);
  n = numel (v);
  if n < 2 || all (diff (sort (v)) ~= 0)
    [~, a] = sort (v);
    return;
  end
  a = (1:n)';
  SMALL = 15;
  stack = zeros (1, 256);
  dstack = zeros (1, 128);
  sp = 0;
  dp = 0;
  cdepth = 2 * floor (log2 (n));
  pl = 1;
  pr = n;
  while true
    if cdepth < 0
      a(pl:pr) = heap (v, a(pl:pr));
    else
      while pr - pl > SMALL
        pm = pl + floor ((pr - pl) / 2);
        if v(a(pm)) < v(a(pl))
          a([pm, pl]) = a([pl, pm]);
        end
        if v(a(pr)) < v(a(pm))
          a([pr, pm]) = a([pm, pr]);
        end
        if v(a(pm)) < v(a(pl))
          a([pm, pl]) = a([pl, pm]);
        end
        vp = v(a(pm));
        qi = pl;
        pj = pr - 1;
        a([pm, pj]) = a([pj, pm]);
        while true
          qi = qi + 1;
          while v(a(qi)) < vp
            qi = qi + 1;
          end
          pj = pj - 1;
          while vp < v(a(pj))
            pj = pj - 1;
          end
          if qi >= pj
            break;
          end
          a([qi, pj]) = a([pj, qi]);
        end
        pk = pr - 1;
        a([qi, pk]) = a([pk, qi]);
        % The larger part waits on the stack.
        if qi - pl < pr - qi
          stack(sp + 1:sp + 2) = [qi + 1, pr];
          pr = qi - 1;
        else
          stack(sp + 1:sp + 2) = [pl, qi - 1];
          pl = qi + 1;
        end
        sp = sp + 2;
        cdepth = cdepth - 1;
        dp = dp + 1;
        dstack(dp) = cdepth;
      end
      for qi = pl + 1:pr
        vi = a(qi);
        vp = v(vi);
        pj = qi;
        while pj > pl && vp < v(a(pj - 1))
          a(pj) = a(pj - 1);
          pj = pj - 1;
        end
        a(pj) = vi;
      end
    end
    if sp == 0
      break;
    end
    pr = stack(sp);
    pl = stack(sp - 1);
    sp = sp - 2;
    cdepth = dstack(dp);
    dp = dp - 1;
  end
end

function a = heap (v, a)
  % numpy's aheapsort on the indices a (1-based heap).
  n = numel (a);
  for l = floor (n / 2):-1:1
    tmp = a(l);
    i = l;
    j = 2 * l;
    while j <= n
      if j < n && v(a(j)) < v(a(j + 1))
        j = j + 1;
      end
      if v(tmp) < v(a(j))
        a(i) = a(j);
        i = j;
        j = j + j;
      else
        break;
      end
    end
    a(i) = tmp;
  end
  while n > 1
    tmp = a(n);
    a(n) = a(1);
    n = n - 1;
    i = 1;
    j = 2;
    while j <= n
      if j < n && v(a(j)) < v(a(j + 1))
        j = j + 1;
      end
      if v(tmp) < v(a(j))
        a(i) = a(j);
        i = j;
        j = j + j;
      else
        break;
      end
    end
    a(i) = tmp;
  end
end
