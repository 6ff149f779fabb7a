inherited frmChild: TfrmChild
  object qryC: TQuery [0]
    Active = True
  end
end
