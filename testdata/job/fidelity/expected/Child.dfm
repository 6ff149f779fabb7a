inherited frmChild: TfrmChild
  object qryC: TVRXQuery [0]
    Active = True
  end
end
